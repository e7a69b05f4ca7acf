// What the start-up benchmarks share: a clock in milliseconds and the wait
// for "nothing left to paint". A window under Wine gets its first paints
// both inside the calls that show it and later, from the display's expose
// events, so the wait dispatches every message until none has arrived for a
// quiet span and reports when the last paint ended.
#pragma once

#include <windows.h>

namespace bench {

inline double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / perMs;
}

// Dispatches the thread's messages until none has come for quietMs, and
// returns the time at which the last WM_PAINT ended, or shownMs when nothing
// was left to paint after the showing call. Whether anything waits is the
// high word of GetQueueStatus: what is in the queue now, not what came
// since the last call.
inline double LastPaintMs(double shownMs, DWORD quietMs = 150) {
    double last = shownMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (message.message == WM_PAINT) last = NowMs();
        }
        if (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0) continue;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT)
            return last;
    }
}

// The windows of this thread: top-level ones and all their descendants.
inline int ThreadWindowCount() {
    struct Count {
        static BOOL CALLBACK Child(HWND, LPARAM n) {
            ++*reinterpret_cast<int*>(n);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND window, LPARAM n) {
            ++*reinterpret_cast<int*>(n);
            EnumChildWindows(window, Child, n);
            return TRUE;
        }
    };
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), Count::Top, reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace bench
