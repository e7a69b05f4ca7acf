// Sends the host quavel.exe a request from outside, as a test does:
//   quavel_send close    the host calls CloseDlg
// Exit code 0 when the host's window was found and the message posted.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 || std::wcscmp(argv[1], L"close") != 0) return 2;
    HWND host = FindWindowW(L"QuavelHost", nullptr);
    if (!host) return 1;
    return PostMessageW(host, WM_APP + 1, 0, 0) ? 0 : 1;
}
