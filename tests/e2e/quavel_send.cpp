// Sends the host quavel.exe a request from outside, as a test does:
//   quavel_send close          the host calls CloseDlg
//   quavel_send texts CAPTION  prints the texts of the controls of the
//                              top-level window with that caption (a
//                              message box's text among them), one a line,
//                              in UTF-8
// Exit code 0 when the window was found (and the message posted).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

BOOL CALLBACK PrintText(HWND child, LPARAM) {
    wchar_t text[1024];
    const int n = GetWindowTextW(child, text, 1024);
    char utf8[4096];
    const int m = WideCharToMultiByte(CP_UTF8, 0, text, n, utf8, sizeof utf8, nullptr, nullptr);
    std::fwrite(utf8, 1, static_cast<std::size_t>(m), stdout);
    std::fputc('\n', stdout);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"close") == 0) {
        HWND host = FindWindowW(L"QuavelHost", nullptr);
        if (!host) return 1;
        return PostMessageW(host, WM_APP + 1, 0, 0) ? 0 : 1;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"texts") == 0) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window) return 1;
        EnumChildWindows(window, PrintText, 0);
        return 0;
    }
    return 2;
}
