// quavel.exe: the way a person starts the player. A hidden application
// window loads Korvel_mpg.dll from the program's own folder and calls
// open_mpg with it as the host's window (or openDlg with -modeless, then
// runs the message loop until the player window is hidden).
//
//   quavel [-modeless] [-ordinal] [file.mp3 | list.m3u]
//
// A file or list given is written into the player's settings as the one
// to start with, so that the player opens and plays it.
#include "host_settings.h"
#include "sys/win_path.h"
#include "win32/wide_text.h"

#include <Korvel_mpg.h>

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace {

// Posted to the host's window (by a test, from outside): run CloseDlg.
constexpr UINT kCloseMessage = WM_APP + 1;
constexpr UINT_PTR kWatchTimer = 1;

KorvelCloseEntry g_closeDlg = nullptr;
bool g_modeless = false;

struct Search {
    HWND host;
    bool found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (window != search->host && IsWindowVisible(window)) search->found = true;
    return !search->found;
}

// True while a window of this thread other than the host's is shown.
bool PlayerShown(HWND host) {
    Search search{host, false};
    EnumThreadWindows(GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kCloseMessage:
        if (g_closeDlg) korvel_call_close(g_closeDlg);
        return 0;
    case WM_TIMER:
        // A modeless player that is hidden again has been left: quit.
        if (wParam == kWatchTimer && g_modeless && !PlayerShown(window)) PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return sys::Widen(sys::FolderPart(sys::Narrow(path, n)));
}

void Fail(const wchar_t* text) {
    MessageBoxW(nullptr, text, L"Quavel", MB_OK | MB_ICONSTOP);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    bool byOrdinal = false;
    std::wstring start;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        if (std::wcscmp(argv[i], L"-modeless") == 0)
            g_modeless = true;
        else if (std::wcscmp(argv[i], L"-ordinal") == 0)
            byOrdinal = true;
        else
            start = argv[i];
    }
    LocalFree(argv);
    if (!start.empty() && !host::WriteStartChoice(start)) {
        Fail(L"The player's settings could not be written.");
        return 1;
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"QuavelHost";
    RegisterClassW(&wc);
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"Quavel", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, instance, nullptr);

    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const std::wstring dll = ProgramFolder() + L"" KORVEL_MPG_DLL_NAME;
    HMODULE library = LoadLibraryW(dll.c_str());
    if (!library) {
        Fail((L"Cannot load " + dll).c_str());
        return 1;
    }
    auto entry = [&](const char* name, WORD ordinal) {
        return reinterpret_cast<void*>(
            GetProcAddress(library, byOrdinal ? MAKEINTRESOURCEA(ordinal) : name));
    };
    auto open =
        reinterpret_cast<KorvelOpenEntry>(g_modeless ? entry("openDlg", KORVEL_ORDINAL_OPENDLG)
                                                     : entry("open_mpg", KORVEL_ORDINAL_OPEN_MPG));
    g_closeDlg = reinterpret_cast<KorvelCloseEntry>(entry("CloseDlg", KORVEL_ORDINAL_CLOSEDLG));
    if (!open || !g_closeDlg) {
        Fail((dll + L" lacks the player's entry points").c_str());
        return 1;
    }

    const auto handle = static_cast<KorvelAppHandle>(reinterpret_cast<std::uintptr_t>(host));
    korvel_call_open(open, handle);
    if (g_modeless) {
        SetTimer(host, kWatchTimer, 250, nullptr);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    g_closeDlg = nullptr;
    FreeLibrary(library);
    DestroyWindow(host);
    return 0;
}
