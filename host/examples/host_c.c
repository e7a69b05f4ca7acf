/*
 * A minimal host in C, linked to an import library of Korvel_mpg.dll: it
 * shows the player modally with open_mpg and, once the player has been on
 * the screen for a second, closes it with CloseDlg from a timer of its own
 * window, which the player's modal loop keeps serving. Answers 0 when the
 * player showed and open_mpg returned after CloseDlg.
 *
 * From the archive's folder (-lKorvel_mpg-ordinal binds by ordinal):
 *   i686-w64-mingw32-gcc examples/host_c.c -Iinclude -Llib -lKorvel_mpg -o host_c.exe
 */
#include <Korvel_mpg.h>

#include <windows.h>

#include <stdio.h>

enum { TICK_MS = 100, SHOWN_TICKS = 10, GIVE_UP_TICKS = 300 };

static int g_shownTicks, g_ticks, g_closed;

static BOOL CALLBACK FindShown(HWND window, LPARAM host) {
    if (window != (HWND)host && IsWindowVisible(window)) {
        ++g_shownTicks;
        return FALSE;
    }
    return TRUE;
}

static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
    EnumThreadWindows(GetCurrentThreadId(), FindShown, (LPARAM)window);
    if (!g_closed && (g_shownTicks >= SHOWN_TICKS || ++g_ticks >= GIVE_UP_TICKS)) {
        g_closed = 1;
        KillTimer(window, 1);
        korvel_CloseDlg();
    }
    return 0;
}

int main(void) {
    WNDCLASSA wc = {0};
    HWND host;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "KorvelExampleHost";
    RegisterClassA(&wc);
    host = CreateWindowExA(0, wc.lpszClassName, "Example host", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                           wc.hInstance, NULL);
    SetTimer(host, 1, TICK_MS, NULL);

    korvel_open_mpg((KorvelAppHandle)(UINT_PTR)host);

    DestroyWindow(host);
    if (g_shownTicks < SHOWN_TICKS) {
        printf("the player did not show\n");
        return 1;
    }
    printf("open_mpg showed the player and returned after CloseDlg\n");
    return 0;
}
