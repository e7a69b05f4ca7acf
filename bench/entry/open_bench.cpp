// From open_mpg to the player window painted, under Wine: a host window sets
// a 1 ms timer and calls open_mpg; the timer's first tick inside the modal
// loop comes only once no paint waits (WM_TIMER is the last message a loop
// takes), so the time to it bounds the time to the painted window. The tick
// then calls CloseDlg. Also the modeless path (openDlg, then the messages
// until no paint waits) and the load of the library.
//   open_bench [rounds]    prints one line per figure, in ms
#include <Korvel_mpg.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using OpenEntry = KorvelOpenEntry;
using CloseEntry = KorvelCloseEntry;

CloseEntry g_close = nullptr;
LARGE_INTEGER g_painted;

double Ms(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(f.QuadPart);
}

void CALLBACK Painted(HWND window, UINT, UINT_PTR id, DWORD) {
    QueryPerformanceCounter(&g_painted);
    KillTimer(window, id);
    g_close();
}

// The first round apart (cold caches), then the median and the worst.
void Report(const char* what, std::vector<double> ms) {
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s first %7.2f  median %7.2f  max %7.2f ms\n", what, first, ms[ms.size() / 2],
                ms.back());
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    HWND host = CreateWindowExW(0, L"STATIC", L"bench host", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    HMODULE library = LoadLibraryW(L"Korvel_mpg.dll");
    QueryPerformanceCounter(&b);
    if (!library) {
        std::fprintf(stderr, "cannot load Korvel_mpg.dll\n");
        return 1;
    }
    std::printf("%-34s %7.2f ms\n", "LoadLibrary (platform start-up)", Ms(a, b));
    auto openMpg =
        reinterpret_cast<OpenEntry>(reinterpret_cast<void*>(GetProcAddress(library, "open_mpg")));
    auto openDlg =
        reinterpret_cast<OpenEntry>(reinterpret_cast<void*>(GetProcAddress(library, "openDlg")));
    g_close =
        reinterpret_cast<CloseEntry>(reinterpret_cast<void*>(GetProcAddress(library, "CloseDlg")));
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host));

    std::vector<double> modal, modeless;
    for (int i = 0; i < rounds; ++i) {
        SetTimer(host, 1, USER_TIMER_MINIMUM, Painted);
        QueryPerformanceCounter(&a);
        openMpg(handle);
        modal.push_back(Ms(a, g_painted));
    }
    for (int i = 0; i < rounds; ++i) {
        QueryPerformanceCounter(&a);
        openDlg(handle);
        MSG message;
        while (GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE) &
               (QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) {
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
            DispatchMessageW(&message);
        }
        QueryPerformanceCounter(&b);
        modeless.push_back(Ms(a, b));
        g_close();
    }
    Report("open_mpg to painted (timer bound)", modal);
    Report("openDlg to painted", modeless);
    FreeLibrary(library);
    return 0;
}
