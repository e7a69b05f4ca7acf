/*
 * Ties one window to one WinControl, in both directions. Create makes the window and Attach enters
 * it in the map that PeerProc uses to find the peer of a message; Handle then sends the message to
 * an On method, which calls the model. There true means the message is finished, and false passes
 * it on to the native or default procedure. The other way, Changed copies the model's state to the
 * window. Windows of our own class paint into an off-screen surface kept by the peer, and only the
 * part that shows is copied to the screen.
 */
#include "win32/win32_peer.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/screen.h"
#include "win32/color_ref.h"
#include "win32/gdi_canvas.h"
#include "win32/icon_handle.h"
#include "win32/module_handle.h"
#include "win32/wide_text.h"
#include "win32/win32_styles.h"
#include "win32/window_release.h"
#include "win32/window_text.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

namespace ui {

namespace {

const wchar_t kClass[] = L"QuavelWindow";

// The peer of each window. A map of our own rather than a window property:
// under Wine every property lookup is a round trip to the server, and the
// lookup runs for every message a window gets.
std::unordered_map<HWND, Win32Peer*>& PeerOfWindow() {
    // Nothing locks this map, so peers and their windows have to stay on one thread.
    static std::unordered_map<HWND, Win32Peer*> peers;
    return peers;
}

// A canvas on a window's DC, released with it.
class WindowDcCanvas : public GdiCanvas {
public:
    WindowDcCanvas(HWND window, HDC dc, Size size) : GdiCanvas(dc, size), m_window(window) {}
    ~WindowDcCanvas() override { ReleaseDC(m_window, static_cast<HDC>(Handle())); }

private:
    HWND m_window;
};

// Removes the character message that TranslateMessage made of the key-down
// being handled: the first one waiting for the window or a child of it (a
// combo box's edit field hands its keys to the combo box).
void DropTranslatedChar(HWND window) {
    MSG msg;
    // At most one message is removed: WM_SYSCHAR is looked for only when no WM_CHAR is waiting.
    if (!PeekMessageW(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
        PeekMessageW(&msg, window, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);
}

// Fills a menu depth first, calling itself for each item that has items of its own.
void AppendItems(HMENU menu, const MenuItem& parent) {
    for (const MenuItem* item : parent.Items()) {
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags =
            MF_STRING | (item->Enabled() ? 0 : MF_GRAYED) | (item->Checked() ? MF_CHECKED : 0);
        std::wstring text = sys::Widen(item->Caption());
        if (!item->Items().empty()) {
            HMENU sub = CreatePopupMenu();
            AppendItems(sub, *item);
            // Once appended, the submenu belongs to this menu, so destroying the topmost one frees
            // them all.
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            // The number comes back in the low word of WM_COMMAND, where OnCommand looks the item
            // up, so it has to fit in 16 bits.
            AppendMenuW(menu, flags, item->Command(), text.c_str());
        }
    }
}

} // namespace

// The message's key flags have no bit for Alt, so Alt is read from the keyboard state. GetKeyState
// sets the top bit of a key that is down, which makes the result negative.
ShiftState MouseShift(WPARAM keys) {
    unsigned bits = 0;
    if (keys & MK_SHIFT) bits |= static_cast<unsigned>(ShiftKey::Shift);
    if (keys & MK_CONTROL) bits |= static_cast<unsigned>(ShiftKey::Ctrl);
    if (GetKeyState(VK_MENU) < 0) bits |= static_cast<unsigned>(ShiftKey::Alt);
    return ShiftState::FromBits(bits);
}

// Key messages carry no modifier flags, so all three are read from the keyboard state, as it was
// when the current message was taken from the queue.
ShiftState KeyboardShift() {
    unsigned bits = 0;
    if (GetKeyState(VK_SHIFT) < 0) bits |= static_cast<unsigned>(ShiftKey::Shift);
    if (GetKeyState(VK_CONTROL) < 0) bits |= static_cast<unsigned>(ShiftKey::Ctrl);
    if (GetKeyState(VK_MENU) < 0) bits |= static_cast<unsigned>(ShiftKey::Alt);
    return ShiftState::FromBits(bits);
}

// The window procedure of our own class and, once Attach has subclassed them, of native controls.
// A handler that returns false must leave the peer alive, because m_nativeProc is read from it
// afterwards.
LRESULT CALLBACK PeerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Peer* peer = Win32Peer::FromWindow(window);
    if (peer && !peer->m_destroying) {
        LRESULT result = 0;
        bool handled = false;
        // Nothing may unwind through the system's window procedure.
        try {
            handled = peer->Handle(message, wParam, lParam, result);
        } catch (...) {
            Application::Instance().HandleException();
            // A message whose handler threw counts as handled, with result 0, and goes no further.
            handled = true;
        }
        if (handled) return result;
        if (peer->m_nativeProc)
            return CallWindowProcW(peer->m_nativeProc, window, message, wParam, lParam);
    }
    // A peer that is being destroyed comes here: its native control still gets its messages, but
    // the model hears nothing more.
    if (peer && peer->m_nativeProc)
        return CallWindowProcW(peer->m_nativeProc, window, message, wParam, lParam);
    // Messages sent while CreateWindowExW is still running come here too, since Attach has not yet
    // entered the window in the map.
    return DefWindowProcW(window, message, wParam, lParam);
}

Win32Peer* Win32Peer::FromWindow(HWND window) {
    auto& peers = PeerOfWindow();
    auto found = peers.find(window);
    return found == peers.end() ? nullptr : found->second;
}

Win32Peer::Win32Peer(WinControl& control, const CreateParams& params) : m_control(control) {
    // The class is registered once, with the first peer that needs it; a static's initializer does
    // not run again.
    static const bool registered = [] {
        WNDCLASSW wc{};
        // Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN instead of
        // WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PeerProc;
        wc.hInstance = ThisModule();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        RegisterClassW(&wc);
        return true;
    }();
    (void)registered;
    Create(params, kClass, 0);
}

Win32Peer::Win32Peer(WinControl& control, const CreateParams& params, const wchar_t* systemClass,
                     DWORD extraStyle)
    : m_control(control) {
    // Set before Create, because Attach subclasses the window only when this is true.
    m_native = true;
    Create(params, systemClass, extraStyle);
}

void Win32Peer::Create(const CreateParams& params, const wchar_t* className, DWORD extraStyle) {
    WinControl* parent = m_control.Parent();
    bool child = parent != nullptr;
    // A child whose client area starts at least 2 in from its left edge gets the sunken edge: an
    // offset of 2 does, an offset of 1 does not. A top-level window keeps the edge it asked for.
    Win32Styles styles = StylesFor(params, child ? WindowLevel::Child : WindowLevel::TopLevel,
                                   child && m_control.ClientOffset().x >= 2 ? ClientEdge::Sunken
                                                                            : ClientEdge::AsAsked);
    styles.style |= extraStyle;
    // A visible child shows as soon as it is created. For a top-level window the flag is not added
    // here; MirrorVisible shows it.
    if (child && m_control.Visible()) styles.style |= WS_VISIBLE;
    if (!m_control.Enabled()) styles.style |= WS_DISABLED;
    HWND parentWindow = nullptr;
    // For a child this is the window it lies in. For a top-level window the same argument names
    // its owner, above which the system keeps it.
    if (child)
        parentWindow = static_cast<HWND>(parent->Handle());
    else
        parentWindow = reinterpret_cast<HWND>(Application::Instance().OwnerWindow());
    Rect b = m_control.BoundsRect();
    HWND window = CreateWindowExW(styles.exStyle, className, sys::Widen(params.caption).c_str(),
                                  styles.style, b.left, b.top, b.Width(), b.Height(), parentWindow,
                                  nullptr, ThisModule(), nullptr);
    // From here on m_hwnd is valid and messages reach the peer; the steps below need both.
    Attach(window);
    PlaceInSiblingOrder();
    if (m_native) Changed(PeerChange::Font);
    // The form may have had its menu and icon before there was a window to show them, so they are
    // applied now.
    if (auto* form = dynamic_cast<Form*>(&m_control)) {
        if (form->Menu()) RebuildMenu();
        if (!form->GetIcon().Empty()) Changed(PeerChange::Icon);
    }
}

void Win32Peer::Attach(HWND window) {
    m_hwnd = window;
    // Entered before the window procedure is replaced, so that PeerProc finds the peer from its
    // first message on.
    PeerOfWindow()[window] = this;
    if (m_native)
        m_nativeProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PeerProc)));
}

Win32Peer::~Win32Peer() {
    // Set first, so that messages caused by the steps below no longer reach Handle and the model,
    // such as the WM_CAPTURECHANGED that ReleaseCapture sends.
    m_destroying = true;
    if (!m_hwnd) return;
    if (GetCapture() == m_hwnd) ReleaseCapture();
    // A native control gets its own procedure back before the map entry goes. PeerProc would
    // otherwise find no peer for it and give its last messages to DefWindowProcW.
    if (m_nativeProc)
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_nativeProc));
    PeerOfWindow().erase(m_hwnd);
    HMENU menu = m_menu;
    ReleaseWindow(m_hwnd);
    if (menu) DestroyMenu(menu);
    // WM_SETICON does not hand the icon over to the window, so it is destroyed here, after the
    // window has been released.
    if (m_icon) DestroyIcon(m_icon);
}

// Runs the window's original procedure directly, past Handle. A handler uses it when it needs the
// native effect first, and then returns true so that the message is not processed twice.
LRESULT Win32Peer::CallNative(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_nativeProc) return CallWindowProcW(m_nativeProc, m_hwnd, message, wParam, lParam);
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void Win32Peer::RebuildMenu() {
    auto* form = dynamic_cast<Form*>(&m_control);
    if (!form) return;
    HMENU old = m_menu;
    m_menu = nullptr;
    if (MainMenu* menu = form->Menu()) {
        m_menu = CreateMenu();
        AppendItems(m_menu, menu->Items());
    }
    // SetMenu replaces the old menu without destroying it, so the old one is freed afterwards,
    // when the window no longer shows it. A null menu removes the menu bar.
    SetMenu(m_hwnd, m_menu);
    if (old) DestroyMenu(old);
}

void Win32Peer::Changed(PeerChange what) {
    switch (what) {
    case PeerChange::Bounds:
        return MirrorBounds();
    case PeerChange::Visible:
        return MirrorVisible();
    case PeerChange::Enabled:
        EnableWindow(m_hwnd, m_control.Enabled());
        return;
    case PeerChange::Text:
        return MirrorText();
    case PeerChange::Menu:
        return RebuildMenu();
    case PeerChange::Icon:
        return MirrorIcon();
    case PeerChange::ZOrder:
        return BringFormToFront();
    default:
        // Any other change repaints the whole window. Nothing is erased first, because the paint
        // covers all of it.
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
}

void Win32Peer::MirrorBounds() {
    Rect b = m_control.BoundsRect();
    RECT now;
    GetWindowRect(m_hwnd, &now);
    // GetWindowRect answers in screen coordinates, while a child's bounds are relative to its
    // parent. With the parent's client area at (100, 50), a child at (110, 70) on the screen
    // becomes (10, 20).
    if (m_control.Parent())
        MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&now), 2);
    // A window that is already in place is left alone, which spares a move and its messages.
    if (now.left == b.left && now.top == b.top && now.right - now.left == b.Width() &&
        now.bottom - now.top == b.Height())
        return;
    if (MoveDrawnAtOnce(now, b)) return;
    SetWindowPos(m_hwnd, nullptr, b.left, b.top, b.Width(), b.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves a child and has the parent draw the result in one go. Returns false before it has touched
// anything if the move does not qualify, and MirrorBounds then moves the window in the ordinary
// way. A change of size never qualifies.
bool Win32Peer::MoveDrawnAtOnce(const RECT& now, const Rect& next) {
    WinControl* parent = m_control.Parent();
    if (m_control.MoveDrawingMode() != MoveDrawing::AtOnce || !parent ||
        !parent->HandleAllocated() || now.right - now.left != next.Width() ||
        now.bottom - now.top != next.Height())
        return false;
    auto* parentPeer = static_cast<Win32Peer*>(parent->Peer());
    RECT to{next.left, next.top, next.right, next.bottom};
    RECT area;
    // The smallest rectangle around both places: a move from 10..30 to 15..35 gives 10..35.
    UnionRect(&area, &now, &to);
    // Hidden, the window system has nothing to draw either.
    if (!IsWindowVisible(parentPeer->m_hwnd) || !parentPeer->PaintsAreaItself(area)) return false;
    // The window system neither copies nor repaints: the parent draws the
    // old and the new place, which costs one device context instead of a
    // copy and a paint of the uncovered part, each with a context of its own.
    SetWindowPos(m_hwnd, nullptr, next.left, next.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
    parentPeer->DrawAreaNow(area);
    return true;
}

// Tells whether the model can draw this window and everything in it. One visible native control at
// any depth makes the answer false, since only the control itself can draw its content; so does a
// visible child without a window. Hidden children do not count.
bool Win32Peer::PaintsTreeItself() const {
    if (m_native) return false;
    for (const ui::Control* c : m_control.Controls()) {
        if (!c->IsWindowed() || !c->Visible()) continue;
        const auto* child = static_cast<const WinControl*>(c);
        if (!child->HandleAllocated() ||
            !static_cast<const Win32Peer*>(child->Peer())->PaintsTreeItself())
            return false;
    }
    return true;
}

bool Win32Peer::PaintsAreaItself(const RECT& area) const {
    if (m_native) return false;
    for (const ui::Control* c : m_control.Controls()) {
        if (!c->IsWindowed() || !c->Visible()) continue;
        const auto* child = static_cast<const WinControl*>(c);
        const Rect b = child->BoundsRect();
        RECT bounds{b.left, b.top, b.right, b.bottom}, common;
        // Children outside the area do not matter. Right and bottom edges are exclusive, so a
        // child that starts at 30 does not meet an area that ends at 30.
        if (!IntersectRect(&common, &bounds, &area)) continue;
        if (!child->HandleAllocated() ||
            !static_cast<const Win32Peer*>(child->Peer())->PaintsTreeItself())
            return false;
    }
    return true;
}

// Draws over the child windows in the area, so the caller must first have had true from
// PaintsAreaItself.
void Win32Peer::DrawAreaNow(const RECT& area) {
    RECT client, shown;
    GetClientRect(m_hwnd, &client);
    // A move may lie partly or wholly outside the client area; with nothing left to show, nothing
    // is painted.
    if (!IntersectRect(&shown, &area, &client)) return;
    GdiCanvas& canvas = PaintedSurface(client.right, client.bottom, true);
    // Without DCX_CLIPCHILDREN: the child windows' places are drawn too.
    const bool clipSiblings = (GetWindowLongW(m_hwnd, GWL_STYLE) & WS_CLIPSIBLINGS) != 0;
    // Siblings are left out if the window's style says so; otherwise the copy would cover a
    // sibling that lies on top of this window.
    HDC dc = GetDCEx(m_hwnd, nullptr, DCX_CACHE | (clipSiblings ? DCX_CLIPSIBLINGS : 0));
    if (!dc) return;
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
           static_cast<HDC>(canvas.Handle()), shown.left, shown.top, SRCCOPY);
    ReleaseDC(m_hwnd, dc);
}

// Paints the control at full client size into the peer's surface, which is kept from one paint to
// the next and made anew only when the size changes. The returned canvas belongs to that surface,
// so it must be used before a later call replaces it.
GdiCanvas& Win32Peer::PaintedSurface(int width, int height, bool withChildWindows) {
    if (!m_surface || m_surface->Width() != width || m_surface->Height() != height)
        m_surface = std::make_unique<GdiMemorySurface>(width, height);
    GdiCanvas& canvas = m_surface->Canvas();
    // The canvas still has the pen, brush and font of the previous paint, so each paint sets them
    // back to the same start.
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.SetFont(m_control.GetFont());
    // An ordinary WM_PAINT leaves child windows out, because each gets a paint message of its own;
    // DrawAreaNow needs them in the picture.
    if (withChildWindows)
        m_control.PaintTree(canvas);
    else
        m_control.WindowPaint(canvas);
    return canvas;
}

void Win32Peer::MirrorVisible() {
    if (m_control.Visible())
        ShowWindow(m_hwnd, m_control.Parent() ? SW_SHOWNA : SW_SHOW);
    else
        ShowWindow(m_hwnd, SW_HIDE);
}

void Win32Peer::MirrorText() {
    // Text that the window already has is not set again: in an edit field that would send the
    // caret back to the start.
    if (WindowText(m_hwnd) != m_control.Caption())
        SetWindowTextW(m_hwnd, sys::Widen(m_control.Caption()).c_str());
}

void Win32Peer::MirrorIcon() {
    auto* form = dynamic_cast<Form*>(&m_control);
    if (!form) return;
    HICON old = m_icon;
    // A form without an icon clears both sizes with a null handle.
    m_icon = form->GetIcon().Empty() ? nullptr : MakeIconHandle(form->GetIcon(), IconKind::Icon);
    SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    // Only now has the window let go of the old handle in both sizes.
    if (old) DestroyIcon(old);
}

void Win32Peer::BringFormToFront() {
    // This raises the window; the call after it also asks for the keyboard input, which the system
    // may refuse.
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(m_hwnd);
}

// Controls that come later in the parent's list lie higher. With A, B and C in the list and no
// window yet for B, a new window for A goes directly under C's.
void Win32Peer::PlaceInSiblingOrder() {
    WinControl* parent = m_control.Parent();
    if (!parent) return;
    // Under the nearest later sibling that has a window, else on top.
    HWND above = HWND_TOP;
    const std::vector<ui::Control*>& siblings = parent->Controls();
    auto self = std::find(siblings.begin(), siblings.end(), &m_control);
    // If the control is not in the list, the loop does not run and the window goes on top.
    for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
        if (!(*it)->IsWindowed()) continue;
        auto* sibling = static_cast<WinControl*>(*it);
        if (sibling->HandleAllocated() && sibling->Peer()->Handle()) {
            above = static_cast<HWND>(sibling->Peer()->Handle());
            break;
        }
    }
    SetWindowPos(m_hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Peer::Invalidate(const Rect& area) {
    RECT r{area.left, area.top, area.right, area.bottom};
    InvalidateRect(m_hwnd, &r, FALSE);
}

void Win32Peer::Update() {
    // Sends WM_PAINT at once if any part is invalid, instead of leaving it until the queue is
    // empty.
    UpdateWindow(m_hwnd);
}

void Win32Peer::SetFocus() {
    // A native control may keep the focus in a window of its own (a combo
    // box's edit field).
    HWND focused = GetFocus();
    // Taking the focus back from such an inner window would interrupt typing there.
    if (focused != m_hwnd && !IsChild(m_hwnd, focused)) ::SetFocus(m_hwnd);
}

void Win32Peer::SetCapture(bool capture) {
    if (capture) {
        if (GetCapture() != m_hwnd) ::SetCapture(m_hwnd);
    } else if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
}

std::unique_ptr<Canvas> Win32Peer::OpenCanvas() {
    RECT r;
    GetClientRect(m_hwnd, &r);
    // The canvas holds the window's device context until it is destroyed, so it should not outlive
    // the window.
    auto canvas = std::make_unique<WindowDcCanvas>(m_hwnd, GetDC(m_hwnd), Size{r.right, r.bottom});
    // As the canvas of a paint starts: the control's font.
    canvas->SetFont(m_control.GetFont());
    return canvas;
}

bool Win32Peer::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The macros keep the sign: with the mouse captured, a point left of or above the window is
    // negative, so a low word of 0xFFFB is -5. For messages that carry no point these values are
    // simply not used.
    const Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const auto key = static_cast<std::uint16_t>(wParam);
    const auto ch = static_cast<char32_t>(wParam);
    switch (message) {
    case WM_PAINT:
        return OnPaint();
    case WM_ERASEBKGND:
        return OnEraseBackground(result);
    case WM_LBUTTONDOWN:
        return OnMouseDown(MouseButton::Left, MouseShift(wParam), at);
    case WM_LBUTTONDBLCLK:
        return OnMouseDown(MouseButton::Left, MouseShift(wParam) | ShiftKey::Double, at);
    case WM_RBUTTONDOWN:
        return OnMouseDown(MouseButton::Right, MouseShift(wParam), at);
    case WM_RBUTTONDBLCLK:
        // Only the left button reports a double click; the second press of the right one counts as
        // a plain press.
        return OnMouseDown(MouseButton::Right, MouseShift(wParam), at);
    case WM_MBUTTONDOWN:
        return OnMouseDown(MouseButton::Middle, MouseShift(wParam), at);
    case WM_LBUTTONUP:
        return OnMouseUp(MouseButton::Left, MouseShift(wParam), at);
    case WM_RBUTTONUP:
        return OnMouseUp(MouseButton::Right, MouseShift(wParam), at);
    case WM_MBUTTONUP:
        return OnMouseUp(MouseButton::Middle, MouseShift(wParam), at);
    case WM_MOUSEMOVE:
        return OnMouseMove(MouseShift(wParam), at);
    case WM_MOUSELEAVE:
        return OnMouseLeave();
    case WM_KEYDOWN:
        return OnKeyDown(key, KeyMessage::Plain);
    case WM_SYSKEYDOWN:
        return OnKeyDown(key, KeyMessage::System);
    case WM_KEYUP:
        return OnKeyUp(key, KeyMessage::Plain);
    case WM_SYSKEYUP:
        return OnKeyUp(key, KeyMessage::System);
    case WM_CHAR:
        return OnChar(ch);
    case WM_SYSCHAR:
        return OnSysChar(ch);
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam, lParam);
    case WM_SETFOCUS:
        return OnSetFocus();
    case WM_CAPTURECHANGED:
        return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), result);
    case WM_CLOSE:
        return OnClose();
    case WM_ACTIVATE:
        return OnActivate(LOWORD(wParam));
    case WM_MOVE:
        return OnMove();
    case WM_COMMAND:
        return OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), result);
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                              result);
    }
    // Whatever has no handler goes on to the native or default procedure.
    return false;
}

bool Win32Peer::OnPaint() {
    if (m_native) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r;
    GetClientRect(m_hwnd, &r);
    // Nothing to paint when the windowed children cover the invalid area;
    // otherwise only the part that shows goes to the screen.
    RECT shown;
    // The clip box is what is both invalid and visible, so the copy below is limited to it.
    int region = GetClipBox(dc, &shown);
    if (r.right > 0 && r.bottom > 0 && region != NULLREGION && region != ERROR) {
        GdiCanvas& canvas = PaintedSurface(r.right, r.bottom, false);
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               static_cast<HDC>(canvas.Handle()), shown.left, shown.top, SRCCOPY);
    }
    // Also needed when nothing was painted: it marks the area as valid, without which WM_PAINT
    // would keep coming.
    EndPaint(m_hwnd, &ps);
    return true;
}

bool Win32Peer::OnEraseBackground(LRESULT& result) {
    if (m_native) return false;
    // Claims that the background is done. OnPaint copies a finished picture over it, so erasing
    // first would only flicker.
    result = 1;
    return true;
}

bool Win32Peer::OnMouseDown(MouseButton button, ShiftState shift, Point at) {
    m_control.WindowMouseDown(button, shift, at);
    // The model hears of the mouse either way; the native control gets the message too only if
    // NativeTakesMouse allows it.
    return !NativeTakesMouse();
}

bool Win32Peer::OnMouseUp(MouseButton button, ShiftState shift, Point at) {
    m_control.WindowMouseUp(button, shift, at);
    return !NativeTakesMouse();
}

bool Win32Peer::OnMouseMove(ShiftState shift, Point at) {
    // Windows reports a leave once per request, so tracking is asked for on the first move and
    // again after OnMouseLeave. If the request fails the flag stays false, and the next move tries
    // again.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hwnd, 0};
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    m_control.WindowMouseMove(shift, at);
    return !NativeTakesMouse();
}

bool Win32Peer::OnMouseLeave() {
    m_trackingLeave = false;
    m_control.WindowMouseLeft();
    return false;
}

bool Win32Peer::OnKeyDown(std::uint16_t key, KeyMessage kind) {
    const bool system = kind == KeyMessage::System;
    ShiftState shift = KeyboardShift();
    // A menu shortcut takes the whole key: the character that the message
    // loop already made of it is dropped, so that neither the control nor
    // the native menu (Alt) sees it as well. The click may destroy this
    // peer, so nothing of it is used afterwards.
    Form* form = m_control.ParentForm();
    bool shortCut = form && form->Menu() && form->Menu()->FindShortCut(MakeShortCut(key, shift));
    HWND window = m_hwnd;
    if (m_control.WindowKeyDown(key, shift)) {
        // So too for an Alt key that an accelerator took: its WM_SYSCHAR
        // would find the accelerator a second time.
        if (shortCut || system) DropTranslatedChar(window);
        return true;
    }
    // A key that nobody took ends here only if it is a plain key in a window of our own class. Alt
    // keys go on, because the default procedure opens menus and closes windows with them, and a
    // native control gets all of its keys.
    return !system && !m_native;
}

bool Win32Peer::OnKeyUp(std::uint16_t key, KeyMessage kind) {
    const bool system = kind == KeyMessage::System;
    // Passes keys on by the same rule as OnKeyDown. The release of Alt itself has to reach the
    // default procedure, which then activates the menu.
    if (m_control.WindowKeyUp(key, KeyboardShift())) return true;
    return !system && !m_native;
}

bool Win32Peer::OnChar(char32_t ch) {
    if (m_control.WindowKeyPress(ch)) return true;
    // A native control, such as an edit field, still has to receive the characters that the model
    // did not take.
    return !m_native;
}

bool Win32Peer::OnSysChar(char32_t ch) {
    // Alt with a letter of the current layout: the form's accelerators.
    Form* form = m_control.ParentForm();
    // If no accelerator matches, the default procedure turns the character into an SC_KEYMENU
    // command, which arrives in OnSysCommand.
    return form && form->DialogChar(ch);
}

bool Win32Peer::OnSysCommand(WPARAM command, LPARAM lParam) {
    // Alt with a letter that no window took comes here as the menu key.
    if ((command & 0xFFF0) != SC_KEYMENU || lParam <= 32) return false;
    auto* form = dynamic_cast<Form*>(&m_control);
    return form && form->DialogChar(static_cast<char32_t>(lParam));
}

bool Win32Peer::OnSetFocus() {
    m_control.WindowFocused();
    return false;
}

bool Win32Peer::OnCaptureChanged(HWND taker) {
    // Reported as a loss only if the screen still has this control as the capture's holder and the
    // capture went to a different window.
    if (Screen::Instance().CaptureControl() == &m_control && taker != m_hwnd)
        m_control.WindowCaptureLost();
    return false;
}

bool Win32Peer::OnSetCursor(HWND window, UINT hitTest, LRESULT& result) {
    // Borders and captions keep the system's cursors. The message also comes up from child
    // windows, which are not this control's concern.
    if (hitTest != HTCLIENT || window != m_hwnd) return false;
    POINT p;
    // The message does not carry the position, so it is asked for and converted to client
    // coordinates.
    GetCursorPos(&p);
    ScreenToClient(m_hwnd, &p);
    m_control.WindowSetCursor({p.x, p.y});
    // TRUE stops the system from setting a cursor of its own afterwards.
    result = TRUE;
    return true;
}

bool Win32Peer::OnClose() {
    auto* form = dynamic_cast<Form*>(&m_control);
    if (!form) return false;
    // The form decides what happens. The default procedure would destroy the window at once, so
    // the message is not passed on.
    form->WindowCloseRequested();
    return true;
}

bool Win32Peer::OnActivate(UINT state) {
    // Activation by a click and by other means both count. The message still goes on, since the
    // default procedure gives an activated window the keyboard focus.
    if (auto* form = dynamic_cast<Form*>(&m_control); form && state != WA_INACTIVE)
        form->WindowActivated();
    return false;
}

bool Win32Peer::OnMove() {
    if (auto* form = dynamic_cast<Form*>(&m_control)) {
        RECT r;
        // The message itself gives the corner of the client area; the model gets the outer corner,
        // in the same screen coordinates that MirrorBounds compares.
        GetWindowRect(m_hwnd, &r);
        form->WindowMoved(r.left, r.top);
    }
    return false;
}

bool Win32Peer::OnCommand(WORD code, WORD command, HWND child) {
    // A menu choice has no child window and a code of 0. It counts as handled even if no item has
    // that number.
    if (!child && code == 0) {
        if (MenuItem* item = MenuItem::FindByCommand(command)) item->Click();
        return true;
    }
    // Controls notify their parent, so the code is handed to the peer of the child that sent it; a
    // list box's LBN_SELCHANGE reaches its Command this way.
    Win32Peer* peer = FromWindow(child);
    return peer && peer->Command(code);
}

bool Win32Peer::OnDrawItem(const DRAWITEMSTRUCT& item, LRESULT& result) {
    // This message too is sent to the parent, while the child's peer knows how to draw the row. A
    // window without a peer is left to the default procedure.
    Win32Peer* child = FromWindow(item.hwndItem);
    if (!child) return false;
    result = TRUE;
    return child->DrawItem(item);
}

bool Win32Peer::OnControlColor(HDC dc, HWND child, LRESULT& result) {
    Win32Peer* source = ColorSource(child);
    if (!source) return false;
    // Native controls take the model's colours.
    COLORREF back = ColorRefOf(source->Control().GetColor());
    SetBkColor(dc, back);
    SetTextColor(dc, ColorRefOf(source->Control().GetFont().color));
    // The stock DC brush takes its colour from the device context, so no brush has to be made,
    // kept or deleted for each colour. The control fills its background with the brush returned
    // here.
    SetDCBrushColor(dc, back);
    result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    return true;
}

} // namespace ui
