/*
 * A minimal host as MSVC builds it, linked to Korvel_mpg.lib: MSVC cannot
 * declare the register convention, so open_mpg goes through the header's
 * thunk (korvel_open_mpg puts the handle in EAX). It shows the player
 * modally and, once the player has been on the screen for a second, closes
 * it with CloseDlg from a timer of its own window. Answers 0 when the
 * player showed and open_mpg returned after CloseDlg. It needs no C run-time
 * library, so that any MSVC-compatible compiler and linker build it.
 *
 * From the archive's folder (lib\Korvel_mpg-ordinal.lib binds by ordinal):
 *   cl /GS- examples\host_msvc.c /Iinclude /link /entry:HostStart
 *      /subsystem:console lib\Korvel_mpg.lib kernel32.lib user32.lib
 */
#include <Korvel_mpg.h>

#include <windows.h>

enum { TICK_MS = 100, SHOWN_TICKS = 10, GIVE_UP_TICKS = 300 };

static int g_shownTicks, g_ticks, g_closed;

static void Say(const char* text) {
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, lstrlenA(text), &written, NULL);
}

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

void __cdecl HostStart(void) {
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
        Say("the player did not show\r\n");
        ExitProcess(1);
    }
    Say("open_mpg showed the player (through the thunk) and returned after CloseDlg\r\n");
    ExitProcess(0);
}
