/*
 * Keeps a native LISTBOX and its ListBox model in step. Model changes arrive in Changed and go to
 * the control as list box messages; what the user does in the control arrives through Handle and
 * Command and is read back into the model. In that direction the native control acts first and its
 * state is queried afterwards. Row changes end in MirrorSelection, because the control can lose
 * its selection and top row when rows come and go.
 */
#include "win32/win32_list_box_peer.h"

#include "ui/list_box.h"
#include "win32/gdi_canvas.h"
#include "win32/wide_text.h"

#include <algorithm>

namespace ui {

namespace {

// LBS_NOTIFY makes the control report selection changes, which Command waits for.
// LBS_NOINTEGRALHEIGHT keeps the height the model asked for instead of rounding it down to whole
// rows.
DWORD ListStyle(const ListBox& list) {
    DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | WS_VSCROLL;
    if (list.MultiSelect()) style |= list.ExtendedSelect() ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (list.Style() == ListBoxStyle::OwnerDrawFixed) style |= LBS_OWNERDRAWFIXED;
    return style;
}

} // namespace

Win32ListBoxPeer::Win32ListBoxPeer(ListBox& list, const CreateParams& params)
    : Win32NativePeer(list, params, L"LISTBOX", ListStyle(list)), m_list(list) {
    // The height comes before the rows and the width report, since it decides how many rows fit
    // and so whether the scroll bar shows.
    SendMessageW(Window(), LB_SETITEMHEIGHT, 0, list.ItemHeight());
    Reset();
    ReportClientWidth();
}

void Win32ListBoxPeer::Changed(PeerChange what) {
    Mirror(what);
    // Rows and size decide whether the scroll bar shows.
    ReportClientWidth();
}

bool Win32ListBoxPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_VSCROLL:
        return OnScroll(message, wParam, lParam, result);
    case WM_MOUSEWHEEL:
        return OnScroll(message, wParam, lParam, result);
    case WM_SIZE:
        return OnSize(wParam, lParam, result);
    }
    return Win32NativePeer::Handle(message, wParam, lParam, result);
}

bool Win32ListBoxPeer::OnScroll(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The native control scrolls first, so the top row read next is the new one. Returning true
    // keeps PeerProc from handing it the same message again.
    result = CallNative(message, wParam, lParam);
    m_list.WindowTopIndexChanged(static_cast<int>(SendMessageW(Window(), LB_GETTOPINDEX, 0, 0)));
    return true;
}

bool Win32ListBoxPeer::OnSize(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The scroll bar may come or go with the new height, so the width is measured only after the
    // native control has resized.
    result = CallNative(WM_SIZE, wParam, lParam);
    ReportClientWidth();
    return true;
}

bool Win32ListBoxPeer::Command(WORD code) {
    // The control sends LBN_SELCHANGE for the user's changes, not for LB_SETSEL or LB_SETCURSEL,
    // so MirrorSelection does not lead back here.
    if (code != LBN_SELCHANGE) return false;
    HWND w = Window();
    std::vector<bool> selected(static_cast<std::size_t>(m_list.Count()), false);
    int index;
    if (m_list.MultiSelect()) {
        selected = NativeSelection();
        index = static_cast<int>(SendMessageW(w, LB_GETCARETINDEX, 0, 0));
    } else {
        index = static_cast<int>(SendMessageW(w, LB_GETCURSEL, 0, 0));
        // With no row selected LB_GETCURSEL answers -1: the flags all stay false and the model
        // gets -1 as the index.
        if (index >= 0 && index < m_list.Count()) selected[static_cast<std::size_t>(index)] = true;
    }
    m_list.WindowSelectionChanged(selected, index,
                                  static_cast<int>(SendMessageW(w, LB_GETTOPINDEX, 0, 0)));
    return true;
}

bool Win32ListBoxPeer::DrawItem(const DRAWITEMSTRUCT& item) {
    Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    RECT client;
    GetClientRect(Window(), &client);
    GdiCanvas canvas(item.hDC, {client.right, client.bottom});
    int index = static_cast<int>(item.itemID);
    // A focused list without rows asks for item -1; there is no row to draw then, only the focus
    // rectangle.
    if (index < 0 || index >= m_list.Count()) {
        if (item.itemState & ODS_FOCUS) canvas.DrawFocusRect(rect);
        return true;
    }
    // This action comes when a row gains the focus and when it loses it; neither draws the row
    // itself again.
    if (item.itemAction == ODA_FOCUS) {
        canvas.DrawFocusRect(rect);
        return true;
    }
    // Whether the row is selected comes from the model, not from the control's ODS_SELECTED flag.
    OwnerDrawState state{m_list.Selected(index), false, (item.itemState & ODS_DISABLED) != 0};
    m_list.DrawItemOn(canvas, index, rect, state);
    if (item.itemState & ODS_FOCUS) canvas.DrawFocusRect(rect);
    return true;
}

std::wstring Win32ListBoxPeer::Wide(int index) const {
    return sys::Widen(m_list.Item(index));
}

void Win32ListBoxPeer::Mirror(PeerChange what) {
    HWND w = Window();
    switch (what) {
    case PeerChange::Items:
        return MirrorItems();
    case PeerChange::Selection:
        return MirrorSelection();
    case PeerChange::TopRow:
        SendMessageW(w, LB_SETTOPINDEX, static_cast<WPARAM>(m_list.TopIndex()), 0);
        return;
    case PeerChange::ItemHeight:
        SendMessageW(w, LB_SETITEMHEIGHT, 0, m_list.ItemHeight());
        return;
    default:
        return Win32NativePeer::Changed(what);
    }
}

void Win32ListBoxPeer::MirrorItems() {
    HWND w = Window();
    const ItemsChange& change = m_list.LastItemsChange();
    auto index = static_cast<WPARAM>(change.index);
    switch (change.kind) {
    case ItemsChange::Kind::Insert:
        SendMessageW(w, LB_INSERTSTRING, index,
                     reinterpret_cast<LPARAM>(Wide(change.index).c_str()));
        break;
    case ItemsChange::Kind::Delete:
        SendMessageW(w, LB_DELETESTRING, index, 0);
        break;
    case ItemsChange::Kind::Set:
        // A list box has no message that replaces a row's text, so the row is deleted and inserted
        // at the same index. The new row starts unselected; MirrorSelection below selects it again
        // if the model says so.
        SendMessageW(w, LB_DELETESTRING, index, 0);
        SendMessageW(w, LB_INSERTSTRING, index,
                     reinterpret_cast<LPARAM>(Wide(change.index).c_str()));
        break;
    case ItemsChange::Kind::Reset:
        // Reset ends with a MirrorSelection of its own.
        return Reset();
    }
    MirrorSelection();
}

// The native list shows its vertical scroll bar only when the rows do not
// fit, and its client area is narrower then.
void Win32ListBoxPeer::ReportClientWidth() {
    RECT client;
    // A client rectangle starts at 0, so its right edge is the width.
    if (GetClientRect(Window(), &client)) m_list.WindowClientWidthChanged(client.right);
}

void Win32ListBoxPeer::Reset() {
    HWND w = Window();
    // Without this the control could repaint while the rows are being added one by one.
    SendMessageW(w, WM_SETREDRAW, FALSE, 0);
    SendMessageW(w, LB_RESETCONTENT, 0, 0);
    // Reserves room for the whole list at once, with 32 bytes of text per row: 100 rows ask for
    // 3200.
    SendMessageW(w, LB_INITSTORAGE, static_cast<WPARAM>(m_list.Count()), 32 * m_list.Count());
    // Straight to the native control: nothing of ours handles these.
    for (int i = 0; i < m_list.Count(); ++i)
        CallNative(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(i).c_str()));
    MirrorSelection(); // the top row too
    SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again paints nothing by itself, so the whole list is invalidated.
    InvalidateRect(w, nullptr, TRUE);
}

// The native control's selected flags, one per model row, read in one
// request rather than one per row.
std::vector<bool> Win32ListBoxPeer::NativeSelection() const {
    HWND w = Window();
    std::vector<bool> selected(static_cast<std::size_t>(m_list.Count()), false);
    auto count = static_cast<int>(SendMessageW(w, LB_GETSELCOUNT, 0, 0));
    // Covers an empty selection (0) as well as LB_ERR (-1), which a single-selection list answers.
    if (count <= 0) return selected;
    std::vector<int> rows(static_cast<std::size_t>(count));
    count = static_cast<int>(SendMessageW(w, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                          reinterpret_cast<LPARAM>(rows.data())));
    // The second answer is the number of rows really filled in; LB_ERR becomes an empty list.
    rows.resize(static_cast<std::size_t>(std::max(count, 0)));
    // Row numbers become flags: rows 1 and 3 of a list of four give false, true, false, true.
    for (int row : rows)
        if (row >= 0 && row < m_list.Count()) selected[static_cast<std::size_t>(row)] = true;
    return selected;
}

void Win32ListBoxPeer::MirrorSelection() {
    HWND w = Window();
    if (m_list.MultiSelect()) {
        std::vector<bool> now = NativeSelection();
        // Only rows that differ get a message, so a change of one row in a long list does not
        // touch the others.
        for (int i = 0; i < m_list.Count(); ++i)
            if (now[static_cast<std::size_t>(i)] != m_list.Selected(i))
                SendMessageW(w, LB_SETSEL, m_list.Selected(i), i);
        if (m_list.ItemIndex() >= 0)
            SendMessageW(w, LB_SETCARETINDEX, static_cast<WPARAM>(m_list.ItemIndex()), FALSE);
    } else {
        // An index of -1 clears the selection.
        SendMessageW(w, LB_SETCURSEL, static_cast<WPARAM>(m_list.ItemIndex()), 0);
    }
    // This has to come last: setting the caret or the current row may scroll the list to show it,
    // and the model's top row must win.
    SendMessageW(w, LB_SETTOPINDEX, static_cast<WPARAM>(m_list.TopIndex()), 0);
}

} // namespace ui
