// The player's cost while a track plays in real time, under Wine: starts the
// player modelessly with the track given as the start file (it plays by
// itself after 600 ms), waits a little, then measures over a span of
// seconds the processor time of every thread of the process, named by the
// module its start address lies in, and the whole process's processor time;
// the run script reads its private memory from Linux meanwhile. Then
// CloseDlg.
//   play_bench track.mp3 [seconds]
//   play_bench -baseline [seconds]   the same host without the player, for
//                                    Wine's own share of the figures
#include <Korvel_mpg.h>

#include "host_settings.h"
#include "thread_cost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using OpenEntry = KorvelOpenEntry;
using CloseEntry = KorvelCloseEntry;

double ProcessMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return bench::Ms(kernel) + bench::Ms(user);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_bench track.mp3 [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 20;
    HWND host = CreateWindowExW(0, L"STATIC", L"bench host", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
    if (std::wstring(argv[1]) == L"-baseline") {
        std::printf("baseline host, no player\n");
        std::fflush(stdout);
        bench::Pump(DWORD(seconds) * 1000 + 4500);
        return 0;
    }
    if (!host::WriteStartChoice(argv[1])) return 1;
    HMODULE library = LoadLibraryW(L"Korvel_mpg.dll");
    if (!library) return 1;
    auto openDlg =
        reinterpret_cast<OpenEntry>(reinterpret_cast<void*>(GetProcAddress(library, "openDlg")));
    auto closeDlg =
        reinterpret_cast<CloseEntry>(reinterpret_cast<void*>(GetProcAddress(library, "CloseDlg")));
    openDlg(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host)));
    bench::Pump(3000); // the autostart at 600 ms, and the start of playback

    const auto before = bench::ThreadTimes();
    const double processBefore = ProcessMs();
    const DWORD start = GetTickCount();
    bench::Pump(DWORD(seconds) * 1000);
    const double wall = double(GetTickCount() - start);
    const auto after = bench::ThreadTimes();
    const double process = ProcessMs() - processBefore;

    std::printf("over %.0f ms of playback (percent of one core):\n", wall);
    const double ours = bench::ReportThreads(before, after, wall);
    std::printf("our threads (window and decoder)    %6.3f %%\n", ours);
    std::printf("whole process (Windows view)        %6.3f %%\n", 100.0 * process / wall);
    std::fflush(stdout);
    // The run script reads the process's figures from the system now.
    bench::Pump(1500);
    closeDlg();
    bench::Pump(200);
    FreeLibrary(library);
    return 0;
}
