#include "win32/win32_combo_box_peer.h"

#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/drag_machine.h"
#include "ui/screen.h"
#include "win32/wide_text.h"
#include "win32/window_text.h"

#include <windowsx.h>

#include <unordered_map>

namespace ui {

namespace {

bool IsKeyMessage(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return true;
    }
    return false;
}

// Whether a visible window above it among its siblings holds the whole
// window.
bool CoveredBySibling(HWND window) {
    RECT own;
    GetWindowRect(window, &own);
    for (HWND above = GetWindow(window, GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT over, both;
        if (!IsWindowVisible(above) || !GetWindowRect(above, &over)) continue;
        if (UnionRect(&both, &over, &own) && EqualRect(&both, &over)) return true;
    }
    return false;
}

bool IsMouseMessage(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        return true;
    }
    return false;
}

bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN;
}

// The combo box peer of each subclassed edit field.
std::unordered_map<HWND, Win32ComboBoxPeer*>& ComboOfEdit() {
    static std::unordered_map<HWND, Win32ComboBoxPeer*> combos;
    return combos;
}

} // namespace

Win32ComboBoxPeer::Win32ComboBoxPeer(ComboBox& combo, const CreateParams& params)
    : Win32NativePeer(combo, params, L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
      m_combo(combo) {
    Items();
    MirrorBounds();
    SetWindowTextW(Window(), sys::Widen(combo.Text()).c_str());
    SubclassEdit();
}

Win32ComboBoxPeer::~Win32ComboBoxPeer() {
    // The control is gone by now; only the windows are touched.
    if (!m_edit) return;
    if (GetCapture() == m_edit) ReleaseCapture();
    SetWindowLongPtrW(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_editProc));
    ComboOfEdit().erase(m_edit);
}

void Win32ComboBoxPeer::Changed(PeerChange what) {
    HWND w = Window();
    switch (what) {
    case PeerChange::Bounds:
        return MirrorBounds();
    case PeerChange::Items:
        return Items();
    case PeerChange::Selection:
        SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(m_combo.ItemIndex()), 0);
        return;
    case PeerChange::ItemHeight:
        SendMessageW(w, CB_SETITEMHEIGHT, 0, m_combo.ItemHeight());
        return MirrorBounds();
    case PeerChange::DropDown:
        return MirrorDropDown();
    default:
        return Win32NativePeer::Changed(what);
    }
}

void Win32ComboBoxPeer::MirrorBounds() {
    // The window's height takes in the drop-down list.
    Rect b = m_combo.BoundsRect();
    int list = m_combo.ItemHeight() * m_combo.DropDownCount() + 4;
    SetWindowPos(Window(), nullptr, b.left, b.top, b.Width(), b.Height() + list,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ComboBoxPeer::MirrorDropDown() {
    HWND w = Window();
    bool dropped = m_combo.DroppedDown();
    if ((SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0) != dropped)
        SendMessageW(w, CB_SHOWDROPDOWN, dropped, 0);
    // The window may have refused; the model follows what is shown.
    m_combo.WindowDropDownChanged(SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0);
}

// The native control keeps the pointer itself, except for a press in the
// edit field, which the model routes like any other.
void Win32ComboBoxPeer::SetCapture(bool capture) {
    if (!m_edit) return;
    if (capture && m_editPress) {
        if (GetCapture() != m_edit) ::SetCapture(m_edit);
    } else if (!capture && GetCapture() == m_edit) {
        ReleaseCapture();
    }
}

bool Win32ComboBoxPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // What the edit field passes on to the combo box while it handles a key
    // of its own is the native controls' business; the model had that key
    // already.
    if (m_inEditKey && IsKeyMessage(message)) return false;
    return Win32NativePeer::Handle(message, wParam, lParam, result);
}

// The edit field and the list ask the combo box for their colours: the
// combo box's own.
Win32Peer* Win32ComboBoxPeer::ColorSource(HWND child) {
    if (child && (child == m_edit || child == m_dropList)) return this;
    return Win32NativePeer::ColorSource(child);
}

bool Win32ComboBoxPeer::Command(WORD code) {
    switch (code) {
    case CBN_EDITCHANGE:
        return OnEditChange();
    case CBN_SETFOCUS:
        return OnEditFocus();
    case CBN_SELCHANGE:
        return OnSelectionChange();
    case CBN_DROPDOWN:
        return OnDropDown(true);
    case CBN_CLOSEUP:
        return OnDropDown(false);
    }
    return false;
}

bool Win32ComboBoxPeer::OnEditChange() {
    m_combo.WindowTextEdited(WindowText(Window()));
    return true;
}

bool Win32ComboBoxPeer::OnEditFocus() {
    // A field that a sibling window covers whole shows nothing of its caret,
    // whose blinking would still take a drawing twice a second: the caret
    // stays hidden until the field next takes the focus.
    if (m_edit && CoveredBySibling(Window())) HideCaret(m_edit);
    m_combo.WindowFocused();
    return false;
}

bool Win32ComboBoxPeer::OnSelectionChange() {
    m_combo.WindowItemChosen(static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0)));
    return true;
}

bool Win32ComboBoxPeer::OnDropDown(bool dropped) {
    m_combo.WindowDropDownChanged(dropped);
    return true;
}

void Win32ComboBoxPeer::Items() {
    HWND w = Window();
    std::wstring text = sys::Widen(m_combo.Text());
    // Filled as the list box is: storage for all items at once, no redraw
    // of the list per item.
    SendMessageW(w, WM_SETREDRAW, FALSE, 0);
    SendMessageW(w, CB_RESETCONTENT, 0, 0);
    SendMessageW(w, CB_INITSTORAGE, m_combo.Items().size(), 32 * m_combo.Items().size());
    for (const std::string& item : m_combo.Items())
        SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sys::Widen(item).c_str()));
    SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    SendMessageW(w, CB_SETITEMHEIGHT, 0, m_combo.ItemHeight());
    if (m_combo.ItemIndex() >= 0)
        SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(m_combo.ItemIndex()), 0);
    else
        SetWindowTextW(w, text.c_str());
}

void Win32ComboBoxPeer::SubclassEdit() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    bool known = GetComboBoxInfo(Window(), &info);
    m_dropList = known ? info.hwndList : nullptr;
    HWND edit = known ? info.hwndItem : nullptr;
    if (!edit || edit == Window()) edit = GetWindow(Window(), GW_CHILD);
    if (!edit) return;
    m_edit = edit;
    ComboOfEdit()[edit] = this;
    m_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
}

LRESULT CALLBACK Win32ComboBoxPeer::EditProc(HWND edit, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto& combos = ComboOfEdit();
    auto found = combos.find(edit);
    if (found == combos.end()) return DefWindowProcW(edit, message, wParam, lParam);
    Win32ComboBoxPeer* peer = found->second;
    WNDPROC native = peer->m_editProc;
    // A handler may destroy the combo box, and its edit with it.
    auto alive = [&] {
        auto now = combos.find(edit);
        return now != combos.end() && now->second == peer;
    };
    bool key = IsKeyMessage(message), mouse = IsMouseMessage(message);
    bool capture = message == WM_CAPTURECHANGED;
    if (!key && !mouse && !capture) return CallWindowProcW(native, edit, message, wParam, lParam);
    LRESULT result = 0;
    bool taken = false;
    // Nothing may unwind through the system's window procedure.
    try {
        if (key)
            taken = peer->EditKey(message, wParam, lParam, result);
        else if (mouse)
            peer->EditMouse(message, wParam, lParam);
        else
            peer->OnEditCaptureChanged(reinterpret_cast<HWND>(lParam));
    } catch (...) {
        Application::Instance().HandleException();
        taken = true;
    }
    if (!alive()) return 0;
    if (message == WM_MOUSEMOVE) peer->KeepEditCursor();
    if (mouse) taken = peer->KeepsMouseFromEdit(message) || taken;
    if (taken) return result;
    if (!key) return CallWindowProcW(native, edit, message, wParam, lParam);
    peer->m_inEditKey = true;
    result = CallWindowProcW(native, edit, message, wParam, lParam);
    if (alive()) peer->m_inEditKey = false;
    return result;
}

bool Win32ComboBoxPeer::EditKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool character = message == WM_CHAR || message == WM_SYSCHAR;
    if (character && m_charTaken) {
        // The character that the message loop made of a key-down that was
        // taken is kept from the edit. The model's key press sees it as on
        // any control; the accelerators had its key-down already.
        m_charTaken = false;
        if (message == WM_CHAR) Handle(message, wParam, lParam, result);
        result = 0;
        return true;
    }
    m_charTaken = false;
    HWND edit = m_edit;
    bool taken = Handle(message, wParam, lParam, result);
    // A handler may have destroyed this peer; then nothing of it is used.
    auto found = ComboOfEdit().find(edit);
    if (keyDown && taken && found != ComboOfEdit().end() && found->second == this)
        m_charTaken = true;
    return taken;
}

void Win32ComboBoxPeer::EditMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MapWindowPoints(m_edit, Window(), &p, 1);
    const Point at{p.x, p.y};
    const ShiftState shift = MouseShift(wParam);
    // Moves and releases go to the model while a press that began here lasts;
    // otherwise they are the edit field's alone.
    if (IsPress(message))
        m_editPress = true;
    else if (!m_editPress)
        return;
    switch (message) {
    case WM_LBUTTONDOWN:
        return m_combo.WindowMouseDown(MouseButton::Left, shift, at);
    case WM_LBUTTONDBLCLK:
        return m_combo.WindowMouseDown(MouseButton::Left, shift | ShiftKey::Double, at);
    case WM_RBUTTONDOWN:
        return m_combo.WindowMouseDown(MouseButton::Right, shift, at);
    case WM_RBUTTONDBLCLK:
        return m_combo.WindowMouseDown(MouseButton::Right, shift, at);
    case WM_MBUTTONDOWN:
        return m_combo.WindowMouseDown(MouseButton::Middle, shift, at);
    case WM_LBUTTONUP:
        return m_combo.WindowMouseUp(MouseButton::Left, shift, at);
    case WM_RBUTTONUP:
        return m_combo.WindowMouseUp(MouseButton::Right, shift, at);
    case WM_MBUTTONUP:
        return m_combo.WindowMouseUp(MouseButton::Middle, shift, at);
    case WM_MOUSEMOVE:
        return m_combo.WindowMouseMove(shift, at);
    }
}

bool Win32ComboBoxPeer::KeepsMouseFromEdit(UINT message) {
    bool dragging = DragMachine::Instance().Source() == &m_combo;
    if (IsPress(message)) m_keptFromEdit = dragging;
    bool kept = dragging || (m_editPress && m_keptFromEdit);
    // The press ends with the last button's release, and with the capture.
    if (m_editPress && Screen::Instance().CaptureControl() != &m_combo) {
        m_editPress = false;
        m_keptFromEdit = false;
    }
    return kept;
}

void Win32ComboBoxPeer::KeepEditCursor() {
    // Where the model would show its default cursor the edit field shows
    // its text cursor, as the native field does before the press; a drag
    // shows its own.
    if (!m_editPress || DragMachine::Instance().Dragging()) return;
    if (Screen::Instance().GetCursor() == cursors::Default &&
        m_combo.GetCursor() == cursors::Default)
        ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
}

void Win32ComboBoxPeer::OnEditCaptureChanged(HWND taker) {
    if (taker == m_edit || taker == Window()) return;
    if (Screen::Instance().CaptureControl() == &m_combo) m_combo.WindowCaptureLost();
}

} // namespace ui
