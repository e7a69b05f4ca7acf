/*
 * Holds the rows, their selection, the current row and the scroll position, and keeps them in step
 * as rows come and go. m_selected runs parallel to m_items, so each insertion or removal touches
 * both. Changes made through the setters are passed on with PeerChanged and a repaint;
 * WindowSelectionChanged, WindowTopIndexChanged and WindowClientWidthChanged take reported state
 * in and send no PeerChanged back. Mouse and key input meet in UserClickRow, which applies the
 * selection mode and calls Click.
 */
#include "ui/list_box.h"

#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/drag_machine.h"
#include "ui/items_text.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

const ClassInfo& ListBox::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<ListBox>("ListBox", &WinControl::StaticClass())
            .String("Items.Text", &ListBox::ItemsText, &ListBox::SetItemsText)
            .Stored([](const ListBox& l) { return l.Count() > 0; })
            .Boolean("MultiSelect", &ListBox::MultiSelect, &ListBox::SetMultiSelect)
            .Default(false)
            .Boolean("ExtendedSelect", &ListBox::ExtendedSelect, &ListBox::SetExtendedSelect)
            .Default(true)
            .Integer("ItemHeight", &ListBox::ItemHeight, &ListBox::SetItemHeight)
            .Boolean("IntegralHeight", &ListBox::IntegralHeight, &ListBox::SetIntegralHeight)
            .Default(false)
            .Enumeration("Style", {"Standard", "OwnerDrawFixed"}, &ListBox::Style,
                         &ListBox::SetStyle)
            .Default(EnumIdent{"Standard"})
            .Event("OnDrawItem", &ListBox::OnDrawItem)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

ListBox::ListBox(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(Color::System(SystemColor::Window));
}

// Also serves SetItem, DeleteItem and MoveItem as their range check: it throws before they have
// changed anything.
const std::string& ListBox::Item(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
    return m_items[static_cast<std::size_t>(index)];
}

// Stores the change first, so that it is current when PeerChanged runs. Between BeginUpdate and
// EndUpdate only a flag is set, and EndUpdate reports once for all changes.
void ListBox::ItemsChanged(ItemsChange change) {
    m_lastChange = change;
    if (m_updating) {
        m_changedWhileUpdating = true;
        return;
    }
    PeerChanged(PeerChange::Items);
    InvalidateRect(ClientRect());
}

void ListBox::SetItem(int index, const std::string& text) {
    Item(index);
    m_items[static_cast<std::size_t>(index)] = text;
    ItemsChanged({ItemsChange::Kind::Set, index});
}

void ListBox::SetItems(std::vector<std::string> items) {
    m_items = std::move(items);
    m_selected.assign(m_items.size(), false);
    m_itemIndex = m_anchor = -1;
    m_top = 0;
    ItemsChanged({ItemsChange::Kind::Reset, 0});
}

int ListBox::AddItem(const std::string& text) {
    InsertItem(Count(), text);
    return Count() - 1;
}

// An index equal to Count() appends. The current row and the anchor move along with their items:
// with the current row at 2, an insertion at 2 makes it 3. The value -1 stays, as index is never
// negative here.
void ListBox::InsertItem(int index, const std::string& text) {
    if (index < 0 || index > Count()) throw std::out_of_range("List index out of bounds");
    auto at = static_cast<std::ptrdiff_t>(index);
    m_items.insert(m_items.begin() + at, text);
    m_selected.insert(m_selected.begin() + at, false);
    if (m_itemIndex >= index) ++m_itemIndex;
    if (m_anchor >= index) ++m_anchor;
    ItemsChanged({ItemsChange::Kind::Insert, index});
}

void ListBox::DeleteItem(int index) {
    Item(index);
    auto at = static_cast<std::ptrdiff_t>(index);
    m_items.erase(m_items.begin() + at);
    m_selected.erase(m_selected.begin() + at);
    // A current row of 5 becomes 4 when row 3 is deleted, and -1 when row 5 itself goes; the
    // anchor follows the same rule.
    if (m_itemIndex == index)
        m_itemIndex = -1;
    else if (m_itemIndex > index)
        --m_itemIndex;
    if (m_anchor == index)
        m_anchor = -1;
    else if (m_anchor > index)
        --m_anchor;
    // Keeps the last page full: with 4 visible rows and top 6, going from 10 items to 9 lowers the
    // top to 5.
    m_top = std::clamp(m_top, 0, std::max(0, Count() - VisibleRows()));
    ItemsChanged({ItemsChange::Kind::Delete, index});
}

// The target index counts after the removal, so the item ends up exactly there: moving 0 to 2 in A
// B C gives B C A. InsertItem adds the row unselected, so its selection is put back by hand.
void ListBox::MoveItem(int from, int to) {
    Item(from);
    Item(to);
    if (from == to) return;
    std::string text = m_items[static_cast<std::size_t>(from)];
    bool selected = m_selected[static_cast<std::size_t>(from)];
    BeginUpdate();
    DeleteItem(from);
    InsertItem(to, text);
    m_selected[static_cast<std::size_t>(to)] = selected;
    EndUpdate();
}

void ListBox::Clear() {
    SetItems({});
}

std::string ListBox::ItemsText() const {
    return ItemsToText(m_items);
}

void ListBox::SetItemsText(const std::string& text) {
    SetItems(ItemsFromText(text));
}

void ListBox::BeginUpdate() {
    ++m_updating;
}

void ListBox::EndUpdate() {
    // Only the outermost call reports, and a call without a matching BeginUpdate is ignored.
    if (m_updating == 0 || --m_updating > 0) return;
    if (m_changedWhileUpdating) {
        m_changedWhileUpdating = false;
        // Several changes may have been merged, so the last single one would mislead; Reset stands
        // for them all.
        m_lastChange = {ItemsChange::Kind::Reset, 0};
        PeerChanged(PeerChange::Items);
        PeerChanged(PeerChange::Selection);
        InvalidateRect(ClientRect());
    }
}

void ListBox::SetMultiSelect(bool multi) {
    m_multiSelect = multi;
}

bool ListBox::Selected(int index) const {
    return index >= 0 && index < Count() && m_selected[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Count()) return;
    // With single selection the flag and the current row must agree, so SetItemIndex does the
    // work. Deselecting a row that is not current changes nothing.
    if (!m_multiSelect) {
        if (selected) {
            SetItemIndex(index);
        } else if (m_itemIndex == index) {
            SetItemIndex(-1);
        }
        return;
    }
    m_selected[static_cast<std::size_t>(index)] = selected;
    PeerChanged(PeerChange::Selection);
    InvalidateRect(ClientRect());
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

void ListBox::ClearSelection() {
    std::fill(m_selected.begin(), m_selected.end(), false);
    // With multiple selection the current row is separate from the selected ones and stays.
    if (!m_multiSelect) m_itemIndex = -1;
    PeerChanged(PeerChange::Selection);
    InvalidateRect(ClientRect());
}

// Accepts -1 for no current row. With multiple selection it moves only the current row and leaves
// the flags alone. It does not call Click.
void ListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) return;
    if (!m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), false);
        if (index >= 0) m_selected[static_cast<std::size_t>(index)] = true;
    }
    m_itemIndex = index;
    if (index >= 0) EnsureVisible(index);
    PeerChanged(PeerChange::Selection);
    InvalidateRect(ClientRect());
}

void ListBox::SetTopIndex(int index) {
    // The top stops where the last page is full: 10 items and 4 visible rows allow at most 6, and
    // a list shorter than the box stays at 0.
    int top = std::clamp(index, 0, std::max(0, Count() - VisibleRows()));
    if (top == m_top) return;
    m_top = top;
    PeerChanged(PeerChange::TopRow);
    InvalidateRect(ClientRect());
}

void ListBox::SetItemHeight(int height) {
    // Zero must not get in, because row counts and hit tests divide by the height.
    if (height < 1) return;
    m_itemHeight = height;
    PeerChanged(PeerChange::ItemHeight);
    InvalidateRect(ClientRect());
}

void ListBox::SetIntegralHeight(bool integral) {
    m_integralHeight = integral;
    InvalidateRect(ClientRect());
}

void ListBox::SetStyle(ListBoxStyle style) {
    m_style = style;
    InvalidateRect(ClientRect());
}

Rect ListBox::ClientRect() const {
    int w = std::max(Width() - 4 - m_scrollBarWidth, 0);
    int h = std::max(Height() - 4, 0);
    // Rounds down to whole rows: a box 97 high leaves 93, which with rows of 13 becomes 7 rows, or
    // 91.
    if (m_integralHeight) h = h / m_itemHeight * m_itemHeight;
    return {0, 0, w, h};
}

int ListBox::VisibleRows() const {
    return ClientHeight() / m_itemHeight;
}

// With top row 3 and rows of 13, y = 30 hits row 5. Below the last item the result is Count()
// unless only existing rows are wanted; outside the client area it is -1.
int ListBox::ItemAtPos(Point p, RowHit hit) const {
    if (!ClientRect().Contains(p)) return -1;
    int row = m_top + p.y / m_itemHeight;
    if (row >= Count()) return hit == RowHit::ExistingOnly ? -1 : Count();
    return row;
}

// The index is not checked, and a row above the top one gets a negative position.
Rect ListBox::ItemRect(int index) const {
    return Rect::FromSize(0, (index - m_top) * m_itemHeight, ClientWidth(), m_itemHeight);
}

void ListBox::DrawItemOn(ui::Canvas& canvas, int index, Rect rect, OwnerDrawState state) {
    Font font = GetFont();
    if (state.selected) {
        canvas.SetBrush({Color::System(SystemColor::Highlight), BrushStyle::Solid});
        font.color = Color::System(SystemColor::HighlightText);
    } else {
        canvas.SetBrush({GetColor(), BrushStyle::Solid});
    }
    canvas.SetFont(font);
    if (m_style == ListBoxStyle::OwnerDrawFixed && OnDrawItem) {
        // The previous canvas is kept and put back, so a row drawn from within the handler does
        // not take the outer row's canvas away.
        ui::Canvas* outer = m_drawCanvas;
        m_drawCanvas = &canvas;
        Application::Instance().Dispatch([&] { OnDrawItem(*this, index, rect, state); });
        m_drawCanvas = outer;
    } else {
        canvas.FillRect(rect);
        if (index >= 0 && index < Count()) canvas.TextOut(rect.left + 2, rect.top, Item(index));
    }
    if (state.focused) canvas.DrawFocusRect(rect);
}

// The canvas is set only around OnDrawItem, so this throws at any other time, including while
// Standard rows are drawn.
ui::Canvas& ListBox::Canvas() const {
    if (!m_drawCanvas) throw std::logic_error("the list box's canvas exists while a row is drawn");
    return *m_drawCanvas;
}

void ListBox::Paint(ui::Canvas& canvas) {
    Rect client{0, 0, canvas.SurfaceSize().width, canvas.SurfaceSize().height};
    canvas.SetBrush({GetColor(), BrushStyle::Solid});
    int y = 0;
    for (int i = m_top; i < Count(); ++i) {
        Rect r = ItemRect(i);
        if (r.top >= client.bottom) break;
        OwnerDrawState state{Selected(i), Focused() && i == m_itemIndex, !Enabled()};
        DrawItemOn(canvas, i, r, state);
        y = r.bottom;
    }
    // Drawing the rows changes the brush, so it is set again for the space below the last one.
    canvas.SetBrush({GetColor(), BrushStyle::Solid});
    if (y < client.bottom) canvas.FillRect({0, y, client.right, client.bottom});
}

// Scrolls no further than needed: with top 0 and 4 visible rows, row 6 gives top 3. The count is
// raised to 1 for a box lower than one row.
void ListBox::EnsureVisible(int row) {
    if (row < 0) return;
    int rows = std::max(VisibleRows(), 1);
    if (row < m_top)
        SetTopIndex(row);
    else if (row >= m_top + rows)
        SetTopIndex(row - rows + 1);
}

void ListBox::UserClickRow(int row, ShiftState shift) {
    // A click below the last item arrives as -1 and leaves the selection as it was.
    if (row < 0 || row >= Count()) return;
    std::vector<bool> before = m_selected;
    int beforeIndex = m_itemIndex;
    if (!m_multiSelect) {
        std::fill(m_selected.begin(), m_selected.end(), false);
        m_selected[static_cast<std::size_t>(row)] = true;
    } else if (m_extendedSelect) {
        bool shiftKey = shift.Has(ShiftKey::Shift);
        bool ctrlKey = shift.Has(ShiftKey::Ctrl);
        // The range runs from the anchor, which stays in place: with anchor 2, Shift on row 5
        // selects 2 to 5, and Shift on row 3 then selects 2 to 3. With Ctrl as well, the range is
        // added to the selection.
        if (shiftKey) {
            if (m_anchor < 0) m_anchor = row;
            if (!ctrlKey) std::fill(m_selected.begin(), m_selected.end(), false);
            for (int i = std::min(m_anchor, row); i <= std::max(m_anchor, row); ++i)
                m_selected[static_cast<std::size_t>(i)] = true;
        } else if (ctrlKey) {
            m_selected[static_cast<std::size_t>(row)] = !m_selected[static_cast<std::size_t>(row)];
            m_anchor = row;
        } else {
            std::fill(m_selected.begin(), m_selected.end(), false);
            m_selected[static_cast<std::size_t>(row)] = true;
            m_anchor = row;
        }
    } else {
        m_selected[static_cast<std::size_t>(row)] = !m_selected[static_cast<std::size_t>(row)];
    }
    m_itemIndex = row;
    EnsureVisible(row);
    PeerChanged(PeerChange::Selection);
    InvalidateRect(ClientRect());
    // Comes last, so that a handler sees the finished state, and only when the flags or the
    // current row really changed.
    if (before != m_selected || beforeIndex != m_itemIndex) Click();
}

void ListBox::WindowKeyMovedTo(int row, ShiftState shift) {
    if (row < 0 || row >= Count()) return;
    // Ctrl alone moves the current row without selecting and without Click, so that separate rows
    // can be reached by key.
    if (m_multiSelect && m_extendedSelect && shift.Has(ShiftKey::Ctrl) &&
        !shift.Has(ShiftKey::Shift)) {
        m_itemIndex = row;
        EnsureVisible(row);
        PeerChanged(PeerChange::Selection);
        InvalidateRect(ClientRect());
        return;
    }
    if (m_multiSelect && !m_extendedSelect) {
        m_itemIndex = row;
        EnsureVisible(row);
        PeerChanged(PeerChange::Selection);
        InvalidateRect(ClientRect());
        return;
    }
    // Ctrl is taken out so that Ctrl with Shift replaces the selection by the range instead of
    // adding to it.
    UserClickRow(row, shift.Modifiers().Without(ShiftKey::Ctrl));
}

void ListBox::WindowSelectionChanged(const std::vector<bool>& selected, int itemIndex,
                                     int topIndex) {
    // Flags of a different length do not fit the present items and are ignored.
    if (selected.size() == m_selected.size()) m_selected = selected;
    if (itemIndex >= -1 && itemIndex < Count()) m_itemIndex = itemIndex;
    m_top = std::clamp(topIndex, 0, std::max(0, Count() - 1));
    Application::Instance().Dispatch([this] { Click(); });
}

// Accepts a top up to the last item, where SetTopIndex stops at the last full page, so the
// reported position is kept.
void ListBox::WindowTopIndexChanged(int topIndex) {
    m_top = std::clamp(topIndex, 0, std::max(0, Count() - 1));
}

// Width 121 with a reported 100 stores 17; ClientRect then gives 100, and 129 once the box is 150
// wide.
void ListBox::WindowClientWidthChanged(int width) {
    // Kept as the scroll bar's share, so that a resize of the model reads
    // right until the window reports again.
    m_scrollBarWidth = std::max(Width() - 4 - width, 0);
}

void ListBox::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (CanFocus() && !Focused()) SetFocus();
    if (button == MouseButton::Left && shift.Has(ShiftKey::Double)) {
        DblClick();
        if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
        return;
    }
    bool startDrag = false;
    if (button == MouseButton::Left) {
        int row = ItemAtPos({x, y}, RowHit::ExistingOnly);
        bool automatic = GetDragMode() == DragMode::Automatic;
        bool shiftKey = shift.Has(ShiftKey::Shift);
        bool ctrlKey = shift.Has(ShiftKey::Ctrl);
        // Pressing a selected row leaves the selection alone for now, so that several rows can be
        // dragged together. DragNotActivated applies the click later if no drag comes of it. Shift
        // without Ctrl goes straight to UserClickRow.
        if (automatic && row >= 0 && Selected(row) && !(shiftKey && !ctrlKey)) {
            startDrag = true;
        } else {
            UserClickRow(row, shift);
            startDrag = automatic && !shiftKey && !ctrlKey;
        }
    }
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
    if (startDrag)
        DragMachine::Instance().Begin(*this, DragStart::AfterThreshold, 5, ClientToScreen({x, y}));
}

// Carries out the row click that MouseDown put off, using the position passed in.
void ListBox::DragNotActivated(MouseButton button, ShiftState shift, Point at) {
    UserClickRow(ItemAtPos(at, RowHit::ExistingOnly), shift.Modifiers());
    WinControl::DragNotActivated(button, shift, at);
}

// The focus rectangle depends on Focused(), so gaining or losing the focus needs a repaint.
void ListBox::FocusChanged(WinControl*) {
    InvalidateRect(ClientRect());
}

} // namespace ui
