// The player's start-up as a user waits for it, under Wine, in a cold
// process: LoadLibrary("Korvel_mpg.dll"), then openDlg, then every message
// until nothing is left to paint (paint_settle.h). One process is one
// measurement; the run script starts many, alternated with startup_floor.
// The host loads nothing before the library (what to start with is set by
// start_choice beforehand).
//   open_bench   prints "windows N  load X  shown Y  painted Z ms" (Y and Z
//                from before LoadLibrary)
#include <Korvel_mpg.h>

#include "paint_settle.h"

#include <cstdint>
#include <cstdio>

namespace {

using OpenEntry = KorvelOpenEntry;
using CloseEntry = KorvelCloseEntry;

} // namespace

int main() {
    HWND host = CreateWindowExW(0, L"STATIC", L"bench host", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
    const int before = bench::ThreadWindowCount();
    const double start = bench::NowMs();
    HMODULE library = LoadLibraryW(L"Korvel_mpg.dll");
    const double loaded = bench::NowMs();
    if (!library) {
        std::fprintf(stderr, "cannot load Korvel_mpg.dll\n");
        return 1;
    }
    auto openDlg =
        reinterpret_cast<OpenEntry>(reinterpret_cast<void*>(GetProcAddress(library, "openDlg")));
    auto closeDlg =
        reinterpret_cast<CloseEntry>(reinterpret_cast<void*>(GetProcAddress(library, "CloseDlg")));
    openDlg(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host)));
    const double shown = bench::NowMs();
    const double painted = bench::LastPaintMs(shown);
    std::printf("windows %d  load %.2f  shown %.2f  painted %.2f ms\n",
                bench::ThreadWindowCount() - before, loaded - start, shown - start,
                painted - start);
    std::fflush(stdout);
    // The process ends here, before the autostart's 600 ms have passed.
    closeDlg();
    return 0;
}
