/*
 * Connects the framework to the Windows message queue, message boxes, resources and system
 * colours. Timers and posted work share a hidden message-only window per thread: StartTimer and
 * Post store a callback and arm or signal that window, the thread's message loop dispatches to
 * SinkProc, and OnTimer or OnPosted looks the callback up again. Callbacks therefore wait until
 * the thread that asked for them pumps messages. Message boxes hand their captions to a hook
 * through thread-local state, and images are rebuilt in memory as complete BMP, ICO or CUR files.
 */
#include "win32/win32_backend.h"

#include "ui/application.h"
#include "win32/color_ref.h"
#include "win32/dialog_button_id.h"
#include "win32/module_handle.h"
#include "win32/wide_text.h"
#include "win32/window_release.h"

#include "win32/windows_header.h"

#include <cstring>

namespace ui {

namespace {

constexpr UINT kPostedMessage = WM_APP + 1;
const wchar_t kWindowClass[] = L"QuavelPlatformSink";

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Nothing may unwind through the system's window procedure.
    try {
        if (backend && message == WM_TIMER) {
            backend->OnTimer(wParam);
            return 0;
        }
        if (backend && message == kPostedMessage) {
            backend->OnPosted(window);
            return 0;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The message box being shown on this thread, for the hook.
thread_local const MessageBoxRequest* t_box = nullptr;
thread_local HHOOK t_hook = nullptr;

LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam) {
    // At HCBT_ACTIVATE the buttons exist but the box is not yet active, so the captions change
    // before the user can answer.
    if (code == HCBT_ACTIVATE && t_box) {
        HWND box = reinterpret_cast<HWND>(wParam);
        for (const MessageButton& b : t_box->buttons)
            SetDlgItemTextW(box, DialogButtonId(b.result), sys::Widen(b.caption).c_str());
        RECT r;
        GetWindowRect(box, &r);
        int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
        SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // With t_box cleared, a later activation neither relabels the buttons nor moves the box
        // back to the centre.
        t_box = nullptr;
    }
    return CallNextHookEx(t_hook, code, wParam, lParam);
}

// The order of the tests decides: Yes with No wins over Retry, and Retry over Ok with Cancel. A
// lone Ok or an empty list ends at MB_OK. The captions come later, from BoxHook.
UINT ButtonStyle(const std::vector<MessageButton>& buttons) {
    auto has = [&](ModalResult r) {
        for (const MessageButton& b : buttons)
            if (b.result == r) return true;
        return false;
    };
    if (has(ModalResult::Yes) && has(ModalResult::No))
        return has(ModalResult::Cancel) ? MB_YESNOCANCEL : MB_YESNO;
    if (has(ModalResult::Retry)) return MB_RETRYCANCEL;
    if (has(ModalResult::Ok) && has(ModalResult::Cancel)) return MB_OKCANCEL;
    return MB_OK;
}

UINT IconStyle(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Stop:
        return MB_ICONSTOP;
    case MessageBoxIcon::Question:
        return MB_ICONQUESTION;
    case MessageBoxIcon::Warning:
        return MB_ICONWARNING;
    case MessageBoxIcon::Information:
        return MB_ICONINFORMATION;
    case MessageBoxIcon::None:
        break;
    }
    return 0;
}

int ColorIndex(SystemColor which) {
    switch (which) {
    case SystemColor::WindowText:
        return COLOR_WINDOWTEXT;
    case SystemColor::ButtonFace:
        return COLOR_BTNFACE;
    case SystemColor::ButtonHighlight:
        return COLOR_BTNHIGHLIGHT;
    case SystemColor::ButtonShadow:
        return COLOR_BTNSHADOW;
    case SystemColor::Highlight:
        return COLOR_HIGHLIGHT;
    case SystemColor::HighlightText:
        return COLOR_HIGHLIGHTTEXT;
    case SystemColor::TooltipBackground:
        return COLOR_INFOBK;
    case SystemColor::Window:
        return COLOR_WINDOW;
    }
    return COLOR_WINDOWTEXT;
}

// Copies the bytes out, because LockResource only points into the loaded module; that memory needs
// no release.
std::optional<std::vector<std::uint8_t>> RawResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    DWORD size = SizeofResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

// Reads little-endian; a read that would pass the end gives 0, so a truncated header yields zeros
// instead of an access outside the vector. Bytes 28 00 00 00 give 40.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A bitmap resource is a DIB; a BMP file adds the file header.
std::vector<std::uint8_t> BmpFromDib(const std::vector<std::uint8_t>& dib) {
    std::uint32_t header = U32(dib, 0);
    // A 12-byte header is the old core format, with its bit count at offset 10 and no colour count
    // field; the longer headers keep these at 14 and 32.
    std::uint32_t bits = header == 12 ? U16(dib, 10) : U16(dib, 14);
    std::uint32_t colours = header == 12 ? 0 : U32(dib, 32);
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // With compression 3 (BI_BITFIELDS) a 40-byte header is followed by three 4-byte colour masks;
    // longer headers hold the masks inside.
    std::uint32_t masks = (header == 40 && U32(dib, 16) == 3) ? 12 : 0;
    // Pixels start after the 14-byte file header, the DIB header, the masks and the palette, whose
    // entries take 3 bytes in the core format and 4 otherwise. An 8-bit DIB with a 40-byte header
    // and a colour count of 0 has 256 colours: 14 + 40 + 0 + 1024 = 1078.
    std::uint32_t offset = 14 + header + masks + colours * (header == 12 ? 3 : 4);
    std::vector<std::uint8_t> file{'B', 'M'};
    Put(file, static_cast<std::uint32_t>(14 + dib.size()), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// An icon or cursor resource is a group directory naming one image per size;
// the first image becomes a one-image ICO or CUR file.
std::optional<std::vector<std::uint8_t>> IconFile(HMODULE module, const std::wstring& name,
                                                  bool cursor) {
    auto group = RawResource(module, name.c_str(), cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    // The directory has a 6-byte header, with the image count at offset 4, then 14-byte entries,
    // each with its image's resource id at offset 12.
    if (!group || group->size() < 6 + 14 || U16(*group, 4) == 0) return std::nullopt;
    auto image =
        RawResource(module, MAKEINTRESOURCEW(U16(*group, 6 + 12)), cursor ? RT_CURSOR : RT_ICON);
    if (!image) return std::nullopt;
    std::uint16_t hotX = 0, hotY = 0;
    if (cursor) {
        // A cursor image starts with its hotspot as two 16-bit values. Erasing them leaves the
        // bare DIB that the offsets below expect.
        if (image->size() < 4) return std::nullopt;
        hotX = U16(*image, 0);
        hotY = U16(*image, 2);
        image->erase(image->begin(), image->begin() + 4);
    }
    std::vector<std::uint8_t> file;
    Put(file, 0, 2);
    Put(file, cursor ? 2 : 1, 2);
    Put(file, 1, 2);
    // A width of 256 is cut to 0 here, which is how the ICO format writes 256.
    file.push_back(static_cast<std::uint8_t>(U32(*image, 4)));
    // The DIB height counts the colour image and the mask together, so a 32 pixel high icon stores
    // 64 and is halved.
    file.push_back(static_cast<std::uint8_t>(U32(*image, 8) / 2));
    file.push_back(0);
    file.push_back(0);
    // These two fields hold planes and bits per pixel in an icon, but the hotspot in a cursor.
    Put(file, cursor ? hotX : 1, 2);
    Put(file, cursor ? hotY : U16(*image, 14), 2);
    Put(file, static_cast<std::uint32_t>(image->size()), 4);
    Put(file, 6 + 16, 4);
    file.insert(file.end(), image->begin(), image->end());
    return file;
}

} // namespace

Win32Backend::Win32Backend(void* resourceModule)
    : m_module(resourceModule ? resourceModule : ThisModule()) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc); // fails harmlessly when already registered
}

Win32Backend::~Win32Backend() {
    for (const auto& [id, timer] : m_timers)
        KillTimer(static_cast<HWND>(timer.window), id);
    for (const auto& [thread, sink] : m_sinks) {
        // The pointer is cleared before the window goes, so messages during its release no longer
        // reach this object.
        if (IsWindow(static_cast<HWND>(sink)))
            SetWindowLongPtrW(static_cast<HWND>(sink), GWLP_USERDATA, 0);
        ReleaseWindow(sink);
    }
}

void* Win32Backend::Sink() {
    const DWORD thread = GetCurrentThreadId();
    auto it = m_sinks.find(thread);
    // A thread that ended took its window along; its id may come again.
    if (it != m_sinks.end() && IsWindow(static_cast<HWND>(it->second)) &&
        GetWindowThreadProcessId(static_cast<HWND>(it->second), nullptr) == thread)
        return it->second;
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ThisModule(), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_sinks[thread] = window;
    return window;
}

TimerId Win32Backend::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    // Ids count up, so a WM_TIMER still queued after StopTimer finds no entry in OnTimer and is
    // dropped.
    TimerId id = m_nextId++;
    void* window = Sink();
    m_timers[id] = {std::make_shared<std::function<void()>>(std::move(tick)), window};
    SetTimer(static_cast<HWND>(window), id, intervalMs, nullptr);
    return id;
}

void Win32Backend::StopTimer(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    KillTimer(static_cast<HWND>(it->second.window), id);
    m_timers.erase(it);
}

void Win32Backend::OnTimer(std::uintptr_t id) {
    auto it = m_timers.find(static_cast<TimerId>(id));
    if (it == m_timers.end()) return;
    // The handler may stop its own timer, so it runs from a copy.
    std::shared_ptr<std::function<void()>> tick = it->second.tick;
    (*tick)();
}

void Win32Backend::Post(std::function<void()> message) {
    void* window = Sink();
    // One message is posted per queued function, and OnPosted runs one function per message, in
    // posting order. The window is the caller's own, so the work runs on the thread that called
    // Post.
    m_posted[window].push_back(std::move(message));
    PostMessageW(static_cast<HWND>(window), kPostedMessage, 0, 0);
}

void Win32Backend::OnPosted(void* window) {
    auto it = m_posted.find(window);
    if (it == m_posted.end() || it->second.empty()) return;
    // The function leaves the queue before it runs, so it may post again or pump messages without
    // being run twice.
    std::function<void()> message = std::move(it->second.front());
    it->second.pop_front();
    message();
}

bool Win32Backend::ProcessOneMessage() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        // Modal loops end; the request stays for the program's own loop.
        m_quit = true;
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void Win32Backend::WaitForMessage() {
    // After WM_QUIT the wait returns at once, so a loop that is ending does not block for another
    // message.
    if (!m_quit) WaitMessage();
}

ModalResult Win32Backend::ShowMessageBox(const MessageBoxRequest& request) {
    if (m_boxHook) return m_boxHook(request);
    t_box = &request;
    // The hook covers this thread alone and must be in place before MessageBoxW, which blocks
    // until the answer; request therefore outlives its use through t_box.
    t_hook = SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId());
    HWND owner = reinterpret_cast<HWND>(Application::Instance().OwnerWindow());
    int id =
        MessageBoxW(owner, sys::Widen(request.text).c_str(), sys::Widen(request.caption).c_str(),
                    ButtonStyle(request.buttons) | IconStyle(request.icon) | MB_TASKMODAL);
    if (t_hook) UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
    t_box = nullptr;
    return ResultOfDialogButton(id);
}

std::optional<std::vector<std::uint8_t>> Win32Backend::FindResource(ResourceKind kind,
                                                                    const std::string& name) {
    HMODULE module = static_cast<HMODULE>(m_module);
    std::wstring wide = sys::Widen(name);
    // The resource compiler stores names in upper case, so a to z is folded; other letters keep
    // their case.
    for (wchar_t& c : wide)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    switch (kind) {
    case ResourceKind::Bitmap: {
        auto dib = RawResource(module, wide.c_str(), RT_BITMAP);
        if (!dib) return std::nullopt;
        return BmpFromDib(*dib);
    }
    case ResourceKind::Icon:
        return IconFile(module, wide, false);
    case ResourceKind::Cursor:
        return IconFile(module, wide, true);
    case ResourceKind::FormDesign:
        return RawResource(module, wide.c_str(), RT_RCDATA);
    }
    return std::nullopt;
}

Pixel Win32Backend::SystemColorPixel(SystemColor which) {
    return PixelOf(GetSysColor(ColorIndex(which)));
}

} // namespace ui
