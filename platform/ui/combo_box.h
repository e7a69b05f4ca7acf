#pragma once

#include "ui/win_control.h"

#include <string>
#include <vector>

namespace ui {

// An editable drop-down combo box (a native one in the win32 backend):
// items, text, the chosen item, item height, the drop-down list. OnChange
// fires for the user's edits and choices only, never for changes made by
// code.
//
// The drop-down list opens only while the combo box is shown and enabled
// on a shown form (SetDroppedDown(true) is refused otherwise); it closes
// when the combo box is hidden, disabled or taken off its parent, and when
// the focus moves to another control. OnDropDown fires as it opens (before
// the list shows, so a handler may still fill it) and OnCloseUp as it
// closes, whether the user or the program opened or closed it. While the
// list is open, Enter and Esc close it and go no further: the form's
// default and cancel buttons do not see them.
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

    bool DroppedDown() const { return m_droppedDown; }
    void SetDroppedDown(bool dropped);
    // The arrow button at the right end, in client coordinates.
    Rect ButtonRect() const;

    // From the native control: the user edited the text, or chose an item;
    // its list opened or closed (by the user, or by the window system).
    void WindowTextEdited(const std::string& text);
    void WindowItemChosen(int index);
    void WindowDropDownChanged(bool dropped);

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, ShiftState shift) override;
    void FocusChanged(WinControl* focused) override;
    void SetParent(WinControl* parent) override;
    void VisibleChanged() override;
    void EnabledChanged() override;

    NotifyEvent OnChange;
    NotifyEvent OnDropDown;
    NotifyEvent OnCloseUp;

protected:
    virtual void Change();
    virtual void DropDown();
    virtual void CloseUp();
    bool ClicksOnRelease() const override { return false; }

private:
    void DroppedDownChanged(bool dropped);

    std::vector<std::string> m_items;
    int m_itemIndex = -1;
    int m_itemHeight = 13;
    int m_dropDownCount = 8;
    bool m_upperCase = false;
    bool m_droppedDown = false;
};

} // namespace ui
