/*
 * Serves the UI model's platform requests through user32 and two libraries loaded on demand: peers
 * for controls, frame and text measures, monitors, cursors, hints and file dialogs. The tooltip
 * window and the cursors made from pictures are created at first need, kept in the object and
 * released by its destructor, while the measuring calls borrow the screen's device context and
 * return it before they end. Win32 enumerations report to free callbacks, which receive the
 * address of the collecting object through LPARAM. ForeignThreadWindows depends on the tooltip
 * ShowHint made, since it must leave that window out of its answer.
 */
#include "win32/win32_window_system.h"

#include "ui/application.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/list_box.h"
#include "ui/screen.h"
#include "ui/win_control.h"
#include "win32/deferred_library.h"
#include "win32/gdi_canvas.h"
#include "win32/icon_handle.h"
#include "win32/wide_text.h"
#include "win32/win32_button_peer.h"
#include "win32/win32_combo_box_peer.h"
#include "win32/win32_list_box_peer.h"
#include "win32/win32_peer.h"
#include "win32/win32_styles.h"
#include "win32/window_release.h"

#include "win32/windows_header.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

namespace ui {

namespace {

// The result is a resource identifier for LoadCursorW with a null instance, not a loaded cursor. A
// number without a system shape falls back to the arrow, so ShowCursor has something to load for
// any number it passes here.
LPCWSTR SystemCursor(CursorId number) {
    switch (number) {
    case cursors::Cross:
        return IDC_CROSS;
    case cursors::IBeam:
        return IDC_IBEAM;
    case cursors::SizeAll:
        return IDC_SIZEALL;
    case cursors::SizeNESW:
        return IDC_SIZENESW;
    case cursors::SizeNS:
        return IDC_SIZENS;
    case cursors::SizeNWSE:
        return IDC_SIZENWSE;
    case cursors::SizeWE:
        return IDC_SIZEWE;
    case cursors::UpArrow:
        return IDC_UPARROW;
    case cursors::HourGlass:
        return IDC_WAIT;
    case cursors::NoDrop:
    case cursors::No:
        return IDC_NO;
    case cursors::AppStart:
        return IDC_APPSTARTING;
    case cursors::Help:
        return IDC_HELP;
    case cursors::HandPoint:
        return IDC_HAND;
    default:
        return IDC_ARROW;
    }
}

// Turns the bar-separated filter into the list of NUL-terminated strings the dialogs read, where
// an empty string ends the list. "Text|*.txt" becomes "Text", NUL, "*.txt", NUL, NUL. The result
// must be passed on by pointer: treating it as one C string would stop at the first NUL.
std::wstring FilterText(const std::string& filter) {
    std::wstring wide = sys::Widen(filter);
    for (wchar_t& c : wide)
        if (c == L'|') c = L'\0';
    // One NUL ends the last pattern and the second ends the list; without both the dialog would
    // depend on what follows the text.
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

// The tooltip control and the open and save dialogs are loaded when first
// used: no window needs them to be shown.
DeferredLibrary g_commonControls(L"comctl32.dll");
DeferredLibrary g_commonDialogs(L"comdlg32.dll");

// The static runs the lambda once and keeps its answer, so a failed start is remembered too and
// later calls return false without trying again.
bool StartCommonControls() {
    static const bool started = [] {
        auto init = g_commonControls.Entry<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(
            "InitCommonControlsEx");
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
        // The null test comes first, so a library or entry that could not be found gives false
        // instead of a call through a null pointer.
        return init && init(&classes);
    }();
    return started;
}

} // namespace

Win32WindowSystem::Win32WindowSystem() = default;

// The tooltip goes through ReleaseWindow because this destructor may run on a thread other than
// the one that created it. The map holds cursors made from pictures; the system's shared ones,
// loaded by LoadCursorW, are not in it and are not destroyed.
Win32WindowSystem::~Win32WindowSystem() {
    if (m_tooltip) ReleaseWindow(m_tooltip);
    for (auto& [number, cursor] : m_cursors)
        DestroyCursor(static_cast<HCURSOR>(cursor.handle));
}

// The casts also match classes derived from the three kinds, and the first match wins.
std::unique_ptr<WinPeer> Win32WindowSystem::CreatePeer(WinControl& control,
                                                       const CreateParams& params) {
    // One peer class per native kind; every other control gets a window of
    // the platform's own class.
    if (auto* list = dynamic_cast<ListBox*>(&control))
        return std::make_unique<Win32ListBoxPeer>(*list, params);
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        return std::make_unique<Win32ComboBoxPeer>(*combo, params);
    if (auto* button = dynamic_cast<Button*>(&control))
        return std::make_unique<Win32ButtonPeer>(*button, params);
    return std::make_unique<Win32Peer>(control, params);
}

// Lets the system grow a 100 by 100 client area at the origin and reads the frame from the
// difference. If the grown rectangle were -8, -31, 108, 108, the insets would be 8, 31, 8 and 8.
// The menu bar has to be passed in because the styles do not tell of it.
Insets Win32WindowSystem::FrameInsets(const CreateParams& params, MenuBar menu) {
    Win32Styles styles = StylesFor(params, WindowLevel::TopLevel, ClientEdge::AsAsked);
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, styles.style, menu == MenuBar::Shown, styles.exStyle);
    return {-r.left, -r.top, r.right - 100, r.bottom - 100};
}

Size Win32WindowSystem::MeasureText(const Font& font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    Size size;
    {
        // The inner block ends the canvas before ReleaseDC, so its destructor still finds a valid
        // device context.
        GdiCanvas canvas(dc, {1, 1});
        canvas.SetFont(font);
        size = canvas.TextExtent(text);
    }
    ReleaseDC(nullptr, dc);
    return size;
}

Size Win32WindowSystem::ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace {

// Puts the primary monitor at the front whatever the enumeration order, so callers can take the
// first rectangle as the main screen. A monitor whose data cannot be read is skipped; returning
// TRUE keeps the enumeration going.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& rects = *reinterpret_cast<std::vector<Rect>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    Rect rect{r.left, r.top, r.right, r.bottom};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        rects.insert(rects.begin(), rect);
    else
        rects.push_back(rect);
    return TRUE;
}

} // namespace

std::vector<Rect> Win32WindowSystem::MonitorRects() {
    std::vector<Rect> rects;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&rects));
    // When nothing was collected the primary screen's size stands in, so the list has at least one
    // rectangle.
    if (rects.empty())
        rects.push_back(
            Rect::FromSize(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    return rects;
}

int Win32WindowSystem::ScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // A device that reports no resolution counts as 96, which keeps a zero out of later scaling.
    return ppi > 0 ? ppi : 96;
}

Point Win32WindowSystem::CursorPos() {
    // Zeroed first, so a failed query answers 0, 0 rather than stray values.
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

// A usable picture takes precedence over the system shape of the same number. Each number has one
// cached cursor, kept with a copy of its picture so that a later call can tell whether the picture
// has changed. An absent or empty picture leads to the system shape.
void Win32WindowSystem::ShowCursor(CursorId number, const Icon* picture) {
    if (number == cursors::None) {
        ::SetCursor(nullptr);
        return;
    }
    if (picture && !picture->Empty()) {
        // A number entered again with another picture makes a new cursor.
        auto it = m_cursors.find(number);
        if (it != m_cursors.end() && !(it->second.picture.Image() == picture->Image() &&
                                       it->second.picture.HotSpot() == picture->HotSpot())) {
            // The map stores a bare handle, so erasing the entry would not free the cursor.
            DestroyCursor(static_cast<HCURSOR>(it->second.handle));
            m_cursors.erase(it);
            it = m_cursors.end();
        }
        if (it == m_cursors.end())
            it = m_cursors
                     .emplace(number,
                              MadeCursor{*picture, MakeIconHandle(*picture, IconKind::Cursor)})
                     .first;
        // A null handle stays cached as well: while the picture is unchanged the cursor is not
        // made again, and the system shape is shown.
        if (it->second.handle) {
            SetCursor(static_cast<HCURSOR>(it->second.handle));
            return;
        }
    }
    SetCursor(LoadCursorW(nullptr, SystemCursor(number)));
}

// Creates the tooltip on the first call and afterwards moves and refills that one window. The text
// is recorded before anything can fail, so HintText answers the last request even where no tooltip
// could be made.
void Win32WindowSystem::ShowHint(const std::string& text, Point at) {
    m_hintText = text;
    if (!m_tooltip) {
        if (!StartCommonControls()) return;
        HWND tip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        m_tooltip = tip;
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        // Tracking mode leaves showing and placing to the messages below instead of the mouse, and
        // absolute mode takes the position as given. The window and tool number stay zero, and
        // that pair is how the second structure below names this same tool.
        info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        info.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        // A maximum width also switches the tooltip to several lines; without it line breaks would
        // not be honoured.
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    HWND tip = static_cast<HWND>(m_tooltip);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    if (text.empty()) {
        SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
        return;
    }
    // The tooltip shows CR LF as a line break.
    m_hintWide = sys::Widen(text);
    // The structure points into the member's buffer, which stays valid after this call until the
    // next hint with text replaces it.
    info.lpszText = m_hintWide.data();
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    // Text and position are set before activation, so the hint does not appear with the previous
    // text or in the previous place.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void Win32WindowSystem::EnableForeignWindow(std::uintptr_t handle, bool enabled) {
    EnableWindow(reinterpret_cast<HWND>(handle), enabled);
}

namespace {

struct ThreadWindowSearch {
    HWND tooltip;
    std::vector<std::uintptr_t> found;
};

// Collects windows that have no peer here, such as those another library opened on this thread.
// Hidden and disabled ones are left out, so a caller that disables the found windows can later
// enable the same list without waking one that was disabled before.
BOOL CALLBACK CollectForeignWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<ThreadWindowSearch*>(data);
    if (window != search.tooltip && !Win32Peer::FromWindow(window) && IsWindowVisible(window) &&
        IsWindowEnabled(window))
        search.found.push_back(reinterpret_cast<std::uintptr_t>(window));
    return TRUE;
}

} // namespace

std::vector<std::uintptr_t> Win32WindowSystem::ForeignThreadWindows() {
    // With no tooltip yet the handle is null, which equals no enumerated window and so excludes
    // nothing.
    ThreadWindowSearch search{static_cast<HWND>(m_tooltip), {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectForeignWindow,
                      reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// An installed hook answers in place of the dialog, before any text is converted or library
// loaded. Otherwise the wide strings below must live until the dialog returns, because the
// structure holds pointers into them.
std::optional<FileDialogAnswer> Win32WindowSystem::RunFileDialog(const FileDialogRequest& request) {
    if (m_dialogHook) return m_dialogHook(request);
    std::wstring filter = FilterText(request.filter);
    std::wstring title = sys::Widen(request.title);
    std::wstring ext = sys::Widen(request.defaultExtension);
    std::wstring folder = sys::Widen(request.initialFolder);
    // The dialog reads the starting name from this buffer and writes the chosen path back. The
    // zero fill ends the copied name and means no name when none is copied; one that would leave
    // no room for its NUL is dropped, not cut.
    std::vector<wchar_t> name(32768, L'\0');
    std::wstring initial = sys::Widen(request.fileName);
    if (initial.size() < name.size()) std::copy(initial.begin(), initial.end(), name.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    Form* active = Screen::Instance().ActiveForm();
    // The active form owns the dialog if its window exists already; otherwise the application's
    // owner window does.
    ofn.hwndOwner = active && active->HandleAllocated()
                        ? static_cast<HWND>(active->Handle())
                        : reinterpret_cast<HWND>(Application::Instance().OwnerWindow());
    // Emptiness is tested on the request, since the converted filter holds its two NULs even for
    // an empty text.
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
    if (request.Has(FileDialogOption::HideReadOnly)) ofn.Flags |= OFN_HIDEREADONLY;
    if (request.Has(FileDialogOption::PathMustExist)) ofn.Flags |= OFN_PATHMUSTEXIST;
    if (request.Has(FileDialogOption::FileMustExist)) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (request.Has(FileDialogOption::OverwritePrompt)) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (request.Has(FileDialogOption::NoNetworkButton)) ofn.Flags |= OFN_NONETWORKBUTTON;
    using Run = BOOL(WINAPI*)(OPENFILENAMEW*);
    const Run run = g_commonDialogs.Entry<Run>(
        request.kind == FileDialogKind::Open ? "GetOpenFileNameW" : "GetSaveFileNameW");
    // Without the dialogs' library the dialog cannot show: as cancelled.
    if (!run || !run(&ofn)) return std::nullopt;
    // The name ends at the first NUL of the large buffer, and the filter index is the one the user
    // left selected, which the dialog wrote back.
    return FileDialogAnswer{sys::Narrow(std::wstring(name.data())),
                            static_cast<int>(ofn.nFilterIndex)};
}

} // namespace ui
