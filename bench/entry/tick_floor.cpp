// The floor of the player window's UI thread while a track plays: a bare
// user32/gdi32 program that does on screen what the window does then. A
// 209 x 107 borderless window holds an editable drop-down combo box with the
// focus (its caret blinks) and a 193 x 24 slider window whose 10 x 10 thumb
// window moves one pixel at each 500 ms timer tick, as the seek slider's
// thumb does through a 60 s track. Both windows paint plain colours.
//   tick_floor [seconds, default 20]
// prints "main thread X ms  Y %" over the seconds, after one second of start.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

HWND g_thumb = nullptr;
int g_thumbAt = 3;

double Ms(const FILETIME& t) {
    return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

double MainThreadMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return Ms(kernel) + Ms(user);
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        FillRect(dc, &ps.rcPaint,
                 static_cast<HBRUSH>(GetStockObject(window == g_thumb ? GRAY_BRUSH : BLACK_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 20;
    HINSTANCE self = GetModuleHandleW(nullptr);
    WNDCLASSW plain{};
    plain.lpfnWndProc = Plain;
    plain.hInstance = self;
    plain.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    plain.lpszClassName = L"tick_floor_plain";
    RegisterClassW(&plain);
    HWND top = CreateWindowExW(0, plain.lpszClassName, L"tick floor", WS_POPUP | WS_CLIPCHILDREN,
                               279, 65, 209, 107, nullptr, nullptr, self, nullptr);
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 8, 70,
                                 193, 200, top, nullptr, self, nullptr);
    HWND slider =
        CreateWindowExW(0, plain.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 8, 44,
                        193, 24, top, nullptr, self, nullptr);
    g_thumb = CreateWindowExW(0, plain.lpszClassName, L"", WS_CHILD | WS_VISIBLE, g_thumbAt, 7, 10,
                              10, slider, nullptr, self, nullptr);
    ShowWindow(top, SW_SHOW);
    SetForegroundWindow(top);
    SetFocus(combo);
    SetTimer(top, 1, 500, nullptr);

    MSG message;
    auto pump = [&](DWORD ms) {
        const DWORD end = GetTickCount() + ms;
        while (int(end - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, end - GetTickCount(), QS_ALLINPUT);
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_TIMER && message.hwnd == top) {
                    g_thumbAt = g_thumbAt >= 180 ? 3 : g_thumbAt + 1;
                    SetWindowPos(g_thumb, nullptr, g_thumbAt, 7, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    };
    pump(1000);
    const double before = MainThreadMs();
    const DWORD start = GetTickCount();
    pump(DWORD(seconds) * 1000);
    const double wall = double(GetTickCount() - start);
    const double used = MainThreadMs() - before;
    std::printf("main thread %.1f ms  %.3f %%\n", used, 100.0 * used / wall);
    std::fflush(stdout);
    DestroyWindow(top);
    return 0;
}
