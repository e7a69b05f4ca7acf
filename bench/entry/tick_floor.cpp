// The floor of the player window's UI thread while a track plays: a bare
// user32/gdi32 program that does on screen what the window does then. A
// 209 x 107 borderless window holds an editable drop-down combo box with the
// focus and a 193 x 24 slider window whose 10 x 10 thumb moves one pixel at
// each 500 ms timer tick, as the seek slider's thumb does through a 60 s
// track. Everything paints plain colours.
//   tick_floor [seconds, default 20] [-drawn]
// By default the thumb is a child window that the window system moves, and
// the combo box lies in sight, its caret blinking. With -drawn the program
// puts the same picture on the screen at the least cost: the slider window
// draws the thumb itself, old and new place through one device context, and
// the combo box lies under a panel, as the player's list store does, its
// caret hidden.
// Prints "main thread X ms  Y %" over the seconds, after one second of start;
// it then runs on for 2.5 s, so that a reading from outside fits the span.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr int kThumbTop = 7, kThumbSize = 10;

HWND g_thumb = nullptr;
HWND g_slider = nullptr;
int g_thumbAt = 3;

double Ms(const FILETIME& t) {
    return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

double MainThreadMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return Ms(kernel) + Ms(user);
}

RECT ThumbRect(int left) {
    return {left, kThumbTop, left + kThumbSize, kThumbTop + kThumbSize};
}

// The slider's picture in an area: black, and the thumb where it is when
// it has no window of its own.
void PaintSlider(HDC dc, const RECT& area) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT thumb = ThumbRect(g_thumbAt), shown;
    if (!g_thumb && IntersectRect(&shown, &thumb, &area))
        FillRect(dc, &shown, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (window == g_slider)
            PaintSlider(dc, ps.rcPaint);
        else
            FillRect(
                dc, &ps.rcPaint,
                static_cast<HBRUSH>(GetStockObject(window == g_thumb ? GRAY_BRUSH : BLACK_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

void MoveThumb() {
    const int old = g_thumbAt;
    g_thumbAt = g_thumbAt >= 180 ? 3 : g_thumbAt + 1;
    if (g_thumb) {
        SetWindowPos(g_thumb, nullptr, g_thumbAt, kThumbTop, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT from = ThumbRect(old), to = ThumbRect(g_thumbAt), both;
    UnionRect(&both, &from, &to);
    HDC dc = GetDC(g_slider);
    PaintSlider(dc, both);
    ReleaseDC(g_slider, dc);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 20;
    const bool drawn = argc > 2 && std::wcscmp(argv[2], L"-drawn") == 0;
    HINSTANCE self = GetModuleHandleW(nullptr);
    WNDCLASSW plain{};
    plain.lpfnWndProc = Plain;
    plain.hInstance = self;
    plain.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    plain.lpszClassName = L"tick_floor_plain";
    RegisterClassW(&plain);
    HWND top = CreateWindowExW(0, plain.lpszClassName, L"tick floor", WS_POPUP | WS_CLIPCHILDREN,
                               279, 65, 209, 107, nullptr, nullptr, self, nullptr);
    // Drawn, the combo box's window leaves out the panel laid over it.
    const DWORD siblings = drawn ? WS_CLIPSIBLINGS : 0;
    HWND combo =
        CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | siblings, 8, 70,
                        193, 200, top, nullptr, self, nullptr);
    if (drawn) {
        HWND panel = CreateWindowExW(0, plain.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 8, 68, 193,
                                     30, top, nullptr, self, nullptr);
        SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    g_slider = CreateWindowExW(0, plain.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               8, 44, 193, 24, top, nullptr, self, nullptr);
    if (!drawn)
        g_thumb =
            CreateWindowExW(0, plain.lpszClassName, L"", WS_CHILD | WS_VISIBLE, g_thumbAt,
                            kThumbTop, kThumbSize, kThumbSize, g_slider, nullptr, self, nullptr);
    ShowWindow(top, SW_SHOW);
    SetForegroundWindow(top);
    SetFocus(combo);
    // The caret of a field out of sight shows nothing.
    if (drawn) HideCaret(GetFocus());
    SetTimer(top, 1, 500, nullptr);

    MSG message;
    auto pump = [&](DWORD ms) {
        const DWORD end = GetTickCount() + ms;
        while (int(end - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, end - GetTickCount(), QS_ALLINPUT);
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_TIMER && message.hwnd == top) {
                    MoveThumb();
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
    pump(2500);
    DestroyWindow(top);
    return 0;
}
