#pragma once

#include "ui/win_control.h"

#include <string>
#include <vector>

namespace ui {

// An editable drop-down combo box (a native one in the win32 backend):
// items, text, the chosen item, item height. OnChange fires for the
// user's edits and choices only, never for changes made by code.
class ComboBox : public WinControl {
public:
    explicit ComboBox(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const std::vector<std::string>& Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    void SetItems(std::vector<std::string> items);
    int AddItem(const std::string& text);
    void Clear();
    std::string ItemsText() const;
    void SetItemsText(const std::string& text);

    // The index of the item shown in the edit field, -1 for none. Setting
    // it shows that item's text; a bad index is refused.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int count);
    // Whether the text is shown in upper case (a to z only).
    bool UpperCase() const { return m_upperCase; }
    void SetUpperCase(bool upper);

    // From the native control: the user edited the text, or chose an item.
    void TextEditedByUser(const std::string& text);
    void ItemChosenByUser(int index);

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;

    NotifyEvent OnChange;

protected:
    virtual void Change();
    bool ClicksOnRelease() const override { return false; }

private:
    std::vector<std::string> m_items;
    int m_itemIndex = -1;
    int m_itemHeight = 13;
    int m_dropDownCount = 8;
    bool m_upperCase = false;
};

} // namespace ui
