#include "win32/win32_peer.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/screen.h"
#include "win32/gdi_canvas.h"
#include "win32/icon_handle.h"
#include "win32/wide_text.h"
#include "win32/win32_styles.h"

#include <windowsx.h>

#include <unordered_map>

namespace ui {

namespace {

const wchar_t kClass[] = L"QuavelWindow";

// The peer of each window. A map of our own rather than a window property:
// under Wine every property lookup is a round trip to the server, and the
// lookup runs for every message a window gets.
std::unordered_map<HWND, Win32Peer*>& PeerOfWindow() {
    static std::unordered_map<HWND, Win32Peer*> peers;
    return peers;
}

ShiftState ShiftOf(WPARAM keys) {
    unsigned bits = 0;
    if (keys & MK_SHIFT) bits |= static_cast<unsigned>(ShiftKey::Shift);
    if (keys & MK_CONTROL) bits |= static_cast<unsigned>(ShiftKey::Ctrl);
    if (GetKeyState(VK_MENU) < 0) bits |= static_cast<unsigned>(ShiftKey::Alt);
    return ShiftState::FromBits(bits);
}

ShiftState KeyShift() {
    unsigned bits = 0;
    if (GetKeyState(VK_SHIFT) < 0) bits |= static_cast<unsigned>(ShiftKey::Shift);
    if (GetKeyState(VK_CONTROL) < 0) bits |= static_cast<unsigned>(ShiftKey::Ctrl);
    if (GetKeyState(VK_MENU) < 0) bits |= static_cast<unsigned>(ShiftKey::Alt);
    return ShiftState::FromBits(bits);
}

HINSTANCE Instance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&Instance), &module);
    return module;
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
    if (!PeekMessageW(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
        PeekMessageW(&msg, window, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);
}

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
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            AppendMenuW(menu, flags, item->Command(), text.c_str());
        }
    }
}

} // namespace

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
            handled = true;
        }
        if (handled) return result;
        if (peer->m_nativeProc)
            return CallWindowProcW(peer->m_nativeProc, window, message, wParam, lParam);
    }
    if (peer && peer->m_nativeProc)
        return CallWindowProcW(peer->m_nativeProc, window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

Win32Peer* Win32Peer::FromWindow(HWND window) {
    auto& peers = PeerOfWindow();
    auto found = peers.find(window);
    return found == peers.end() ? nullptr : found->second;
}

Win32Peer::Win32Peer(WinControl& control, const CreateParams& params) : m_control(control) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = PeerProc;
        wc.hInstance = Instance();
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
    m_native = true;
    Create(params, systemClass, extraStyle);
}

void Win32Peer::Create(const CreateParams& params, const wchar_t* className, DWORD extraStyle) {
    WinControl* parent = m_control.Parent();
    bool child = parent != nullptr;
    Win32Styles styles = StylesFor(params, child, m_control.ClientOffset().x >= 2 && child);
    styles.style |= extraStyle;
    if (child && m_control.Visible()) styles.style |= WS_VISIBLE;
    if (!m_control.Enabled()) styles.style |= WS_DISABLED;
    HWND parentWindow = nullptr;
    if (child)
        parentWindow = static_cast<HWND>(parent->Handle());
    else
        parentWindow = reinterpret_cast<HWND>(Application::Instance().OwnerWindow());
    Rect b = m_control.BoundsRect();
    HWND window = CreateWindowExW(styles.exStyle, className, sys::Widen(params.caption).c_str(),
                                  styles.style, b.left, b.top, b.Width(), b.Height(), parentWindow,
                                  nullptr, Instance(), nullptr);
    Attach(window);
    if (m_native) Changed(PeerChange::Font);
    if (auto* form = dynamic_cast<Form*>(&m_control)) {
        if (form->Menu()) RebuildMenu();
        if (!form->GetIcon().Empty()) Changed(PeerChange::Icon);
    }
}

void Win32Peer::Attach(HWND window) {
    m_hwnd = window;
    PeerOfWindow()[window] = this;
    if (m_native)
        m_nativeProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PeerProc)));
}

Win32Peer::~Win32Peer() {
    m_destroying = true;
    if (!m_hwnd) return;
    if (GetCapture() == m_hwnd) ReleaseCapture();
    if (m_nativeProc)
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_nativeProc));
    PeerOfWindow().erase(m_hwnd);
    HMENU menu = m_menu;
    DestroyWindow(m_hwnd);
    if (menu) DestroyMenu(menu);
    if (m_icon) DestroyIcon(m_icon);
}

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
    SetMenu(m_hwnd, m_menu);
    if (old) DestroyMenu(old);
}

void Win32Peer::Changed(PeerChange what) {
    switch (what) {
    case PeerChange::Bounds: {
        Rect b = m_control.BoundsRect();
        RECT now;
        GetWindowRect(m_hwnd, &now);
        if (m_control.Parent())
            MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&now), 2);
        if (now.left != b.left || now.top != b.top || now.right - now.left != b.Width() ||
            now.bottom - now.top != b.Height())
            SetWindowPos(m_hwnd, nullptr, b.left, b.top, b.Width(), b.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case PeerChange::Visible:
        if (m_control.Visible())
            ShowWindow(m_hwnd, m_control.Parent() ? SW_SHOWNA : SW_SHOW);
        else
            ShowWindow(m_hwnd, SW_HIDE);
        break;
    case PeerChange::Enabled:
        EnableWindow(m_hwnd, m_control.Enabled());
        break;
    case PeerChange::Text: {
        std::wstring wide = sys::Widen(m_control.Caption());
        int n = GetWindowTextLengthW(m_hwnd);
        std::wstring now(static_cast<std::size_t>(n) + 1, L'\0');
        GetWindowTextW(m_hwnd, now.data(), n + 1);
        now.resize(static_cast<std::size_t>(n));
        if (now != wide) SetWindowTextW(m_hwnd, wide.c_str());
        break;
    }
    case PeerChange::Menu:
        RebuildMenu();
        break;
    case PeerChange::Icon:
        if (auto* form = dynamic_cast<Form*>(&m_control)) {
            HICON old = m_icon;
            m_icon = form->GetIcon().Empty() ? nullptr : MakeIconHandle(form->GetIcon(), true);
            SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
            SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
            if (old) DestroyIcon(old);
        }
        break;
    case PeerChange::ZOrder:
        SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(m_hwnd);
        break;
    default:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        break;
    }
}

void Win32Peer::Invalidate(const Rect& area) {
    RECT r{area.left, area.top, area.right, area.bottom};
    InvalidateRect(m_hwnd, &r, FALSE);
}

void Win32Peer::Update() {
    UpdateWindow(m_hwnd);
}

void Win32Peer::SetFocus() {
    // A native control may keep the focus in a window of its own (a combo
    // box's edit field).
    HWND focused = GetFocus();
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
    return std::make_unique<WindowDcCanvas>(m_hwnd, GetDC(m_hwnd), Size{r.right, r.bottom});
}

void Win32Peer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT r;
    GetClientRect(m_hwnd, &r);
    // Nothing to paint when the windowed children cover the invalid area;
    // otherwise only the part that shows goes to the screen.
    RECT shown;
    int region = GetClipBox(dc, &shown);
    if (r.right > 0 && r.bottom > 0 && region != NULLREGION && region != ERROR) {
        if (!m_surface || m_surface->Width() != r.right || m_surface->Height() != r.bottom)
            m_surface = std::make_unique<GdiMemorySurface>(r.right, r.bottom);
        GdiCanvas& canvas = m_surface->Canvas();
        canvas.SetPen({});
        canvas.SetBrush({});
        canvas.SetFont(m_control.GetFont());
        m_control.WindowPaint(canvas);
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               static_cast<HDC>(canvas.Handle()), shown.left, shown.top, SRCCOPY);
    }
    EndPaint(m_hwnd, &ps);
}

bool Win32Peer::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        if (m_native) return false;
        Paint();
        return true;
    case WM_ERASEBKGND:
        if (m_native) return false;
        result = 1;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_control.WindowMouseDown(
            MouseButton::Left,
            message == WM_LBUTTONDBLCLK ? ShiftOf(wParam) | ShiftKey::Double : ShiftOf(wParam), at);
        return !m_native;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        m_control.WindowMouseDown(MouseButton::Right, ShiftOf(wParam), at);
        return !m_native;
    case WM_MBUTTONDOWN:
        m_control.WindowMouseDown(MouseButton::Middle, ShiftOf(wParam), at);
        return !m_native;
    case WM_LBUTTONUP:
        m_control.WindowMouseUp(MouseButton::Left, ShiftOf(wParam), at);
        return !m_native;
    case WM_RBUTTONUP:
        m_control.WindowMouseUp(MouseButton::Right, ShiftOf(wParam), at);
        return !m_native;
    case WM_MBUTTONUP:
        m_control.WindowMouseUp(MouseButton::Middle, ShiftOf(wParam), at);
        return !m_native;
    case WM_MOUSEMOVE:
        if (!m_trackingLeave) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hwnd, 0};
            m_trackingLeave = TrackMouseEvent(&track) != FALSE;
        }
        m_control.WindowMouseMove(ShiftOf(wParam), at);
        return !m_native;
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        m_control.WindowMouseLeft();
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        auto key = static_cast<std::uint16_t>(wParam);
        ShiftState shift = KeyShift();
        // A menu shortcut takes the whole key: the character that the message
        // loop already made of it is dropped, so that neither the control nor
        // the native menu (Alt) sees it as well. The click may destroy this
        // peer, so nothing of it is used afterwards.
        Form* form = m_control.ParentForm();
        bool shortCut =
            form && form->Menu() && form->Menu()->FindShortCut(MakeShortCut(key, shift));
        HWND window = m_hwnd;
        if (m_control.WindowKeyDown(key, shift)) {
            // So too for an Alt key that an accelerator took: its WM_SYSCHAR
            // would find the accelerator a second time.
            if (shortCut || message == WM_SYSKEYDOWN) DropTranslatedChar(window);
            return true;
        }
        return message == WM_KEYDOWN && !m_native;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (m_control.WindowKeyUp(static_cast<std::uint16_t>(wParam), KeyShift())) return true;
        return message == WM_KEYUP && !m_native;
    case WM_CHAR:
        if (m_control.WindowKeyPress(static_cast<char32_t>(wParam))) return true;
        return !m_native;
    case WM_SYSCHAR:
        // Alt with a letter of the current layout: the form's accelerators.
        if (Form* form = m_control.ParentForm();
            form && form->DialogChar(static_cast<char32_t>(wParam)))
            return true;
        return false;
    case WM_SYSCOMMAND:
        // Alt with a letter that no window took comes here as the menu key.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam > 32)
            if (auto* form = dynamic_cast<Form*>(&m_control);
                form && form->DialogChar(static_cast<char32_t>(lParam)))
                return true;
        return false;
    case WM_SETFOCUS:
        m_control.WindowFocused();
        return false;
    case WM_CAPTURECHANGED:
        if (Screen::Instance().CaptureControl() == &m_control &&
            reinterpret_cast<HWND>(lParam) != m_hwnd)
            m_control.WindowCaptureLost();
        return false;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_hwnd) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(m_hwnd, &p);
            m_control.WindowSetCursor({p.x, p.y});
            result = TRUE;
            return true;
        }
        return false;
    case WM_CLOSE:
        if (auto* form = dynamic_cast<Form*>(&m_control)) {
            form->WindowCloseRequested();
            return true;
        }
        return false;
    case WM_ACTIVATE:
        if (auto* form = dynamic_cast<Form*>(&m_control); form && LOWORD(wParam) != WA_INACTIVE)
            form->WindowActivated(true);
        return false;
    case WM_MOVE:
        if (auto* form = dynamic_cast<Form*>(&m_control)) {
            RECT r;
            GetWindowRect(m_hwnd, &r);
            form->WindowMoved(r.left, r.top);
        }
        return false;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (MenuItem* item = MenuItem::FindByCommand(LOWORD(wParam))) item->Click();
            return true;
        }
        if (Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam)))
            return child->Command(HIWORD(wParam));
        return false;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Win32Peer* child = FromWindow(item->hwndItem)) {
            result = TRUE;
            return child->DrawItem(*item);
        }
        return false;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam));
        if (!child) return false;
        // Native controls take the model's colours.
        Pixel p = child->Control().GetColor().ToPixel();
        Pixel t = child->Control().GetFont().color.ToPixel();
        HDC dc = reinterpret_cast<HDC>(wParam);
        COLORREF back = RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
        SetBkColor(dc, back);
        SetTextColor(dc, RGB((t >> 16) & 255, (t >> 8) & 255, t & 255));
        SetDCBrushColor(dc, back);
        result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
        return true;
    }
    }
    return false;
}

} // namespace ui
