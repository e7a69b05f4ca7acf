#pragma once

#include "ui/win_control.h"

#include <string>
#include <vector>

namespace ui {

// What ListBox::ItemAtPos answers for a point below the last row.
enum class RowHit {
    ExistingOnly, // -1: no row is there
    OrAfterLast,  // Count(): where a row added at the end would be
};

enum class ListBoxStyle { Standard, OwnerDrawFixed };

// The state of a row being drawn.
struct OwnerDrawState {
    bool selected = false;
    bool focused = false;
    bool disabled = false;
    bool operator==(const OwnerDrawState&) const = default;
};

using DrawItemEvent = Event<void(Component& control, int index, Rect rect, OwnerDrawState state)>;

// The last change of a list's rows, for a peer that mirrors them one by one.
struct ItemsChange {
    enum class Kind { Reset, Insert, Delete, Set } kind = Kind::Reset;
    int index = 0;
};

// A list of text rows (a native list box in the win32 backend) with a
// sunken edge: single, multiple or extended selection (Shift and Ctrl),
// selected flags, the focused row (ItemIndex), the top row, a fixed row
// height, whole rows only, the row at a point, and owner-drawn rows: the
// canvas is prepared (highlight brush and text colour for a selected row,
// the list's colour and font otherwise), OnDrawItem draws the row into its
// rectangle, then the focus rectangle is drawn around the focused row.
//
// In automatic drag mode a left press on a row that is already selected
// starts a drag of the selection without changing it (unless Shift is held
// without Ctrl); any other press changes the selection first and then
// starts a drag unless Shift or Ctrl is held.
class ListBox : public WinControl {
public:
    explicit ListBox(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const std::vector<std::string>& Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    // Row texts; a bad index raises std::out_of_range.
    const std::string& Item(int index) const;
    void SetItem(int index, const std::string& text);
    void SetItems(std::vector<std::string> items);
    int AddItem(const std::string& text);
    void InsertItem(int index, const std::string& text);
    void DeleteItem(int index);
    // Takes the row out and inserts it again so that it ends at `to`.
    void MoveItem(int from, int to);
    void Clear();
    // Items as lines, for designs.
    std::string ItemsText() const;
    void SetItemsText(const std::string& text);
    // Between BeginUpdate and EndUpdate the peer is told once, at the end.
    void BeginUpdate();
    void EndUpdate();
    const ItemsChange& LastItemsChange() const { return m_lastChange; }

    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multi);
    bool ExtendedSelect() const { return m_extendedSelect; }
    void SetExtendedSelect(bool extended) { m_extendedSelect = extended; }
    // False for a bad index.
    bool Selected(int index) const;
    // Ignored for a bad index; in single selection it moves the selection.
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void ClearSelection();
    // The focused row (in single selection, the selected one); -1 for none.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    int TopIndex() const { return m_top; }
    // Clamped so that the last row stays at the bottom.
    void SetTopIndex(int index);
    int ItemHeight() const { return m_itemHeight; }
    // Values below 1 are refused.
    void SetItemHeight(int height);
    bool IntegralHeight() const { return m_integralHeight; }
    void SetIntegralHeight(bool integral);
    ListBoxStyle Style() const { return m_style; }
    void SetStyle(ListBoxStyle style);
    // The whole rows that fit in the client area.
    int VisibleRows() const;
    // The row under a point of the client area: -1 above or outside it;
    // below the last row, as `hit` says.
    int ItemAtPos(Point p, RowHit hit) const;
    Rect ItemRect(int index) const;

    // Inside the sunken edge, less the vertical scroll bar when the window
    // reports one: a native list shows it while the rows do not fit. The
    // headless backend draws no scroll bar and reports none, so there the
    // rows take the whole width inside the edge whatever their number.
    Rect ClientRect() const override;
    Point ClientOffset() const override { return {2, 2}; }

    // Draws one row as described above.
    void DrawItemOn(ui::Canvas& canvas, int index, Rect rect, OwnerDrawState state);
    // The prepared canvas, while OnDrawItem runs; std::logic_error otherwise.
    ui::Canvas& Canvas() const;
    void Paint(ui::Canvas& canvas) override;
    bool PaintsOwnBackground() const override { return true; }

    // Selection changes made by the user: a click at a row, a key of the
    // native control moving to a row, or the native control's own selection
    // (reported with its state); the user scrolled the native control.
    void UserClickRow(int row, ShiftState shift);
    void WindowKeyMovedTo(int row, ShiftState shift);
    void WindowSelectionChanged(const std::vector<bool>& selected, int itemIndex, int topIndex);
    void WindowTopIndexChanged(int topIndex);
    // From the native control: the width of its client area now (its
    // scroll bar came or went, or it was resized).
    void WindowClientWidthChanged(int width);

    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void DragNotActivated(MouseButton button, ShiftState shift, Point at) override;
    void FocusChanged(WinControl* focused) override;
    DialogCode WantedKeys() const override { return DialogCode::Arrows; }

    DrawItemEvent OnDrawItem;

protected:
    bool ClicksOnRelease() const override { return false; }
    void ItemsChanged(ItemsChange change);
    void EnsureVisible(int row);

private:
    std::vector<std::string> m_items;
    std::vector<bool> m_selected;
    int m_itemIndex = -1;
    int m_anchor = -1;
    int m_top = 0;
    int m_itemHeight = 13;
    int m_scrollBarWidth = 0; // what the window's scroll bar takes of the width
    bool m_multiSelect = false;
    bool m_extendedSelect = true;
    bool m_integralHeight = false;
    ListBoxStyle m_style = ListBoxStyle::Standard;
    int m_updating = 0;
    bool m_changedWhileUpdating = false;
    ItemsChange m_lastChange;
    ui::Canvas* m_drawCanvas = nullptr;
};

} // namespace ui
