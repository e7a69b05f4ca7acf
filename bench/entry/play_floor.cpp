// The floor of the player's cost while a track plays in real time: what any
// player on mpegdll.dll must do, as quavel_play does it. Loads the library
// beside it, plays the track through wave-out and asks for the position
// every 500 ms (the window's polling period) on its main thread, and over a
// span of seconds measures its threads as play_bench measures the
// player's.
//   play_floor track.mp3 [seconds]
#include "mpegdll.h"
#include "thread_cost.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename T> T Entry(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_floor track.mp3 [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    HMODULE module = LoadLibraryW(L"mpegdll.dll");
    if (!module) return 1;
    auto init = Entry<MpegDllInit>(module, "init");
    auto open = Entry<MpegDllOpen>(module, "Open");
    auto setOutput = Entry<MpegDllSetOutputDevice>(module, "SetOutputDevice");
    auto sndDevice = Entry<MpegDllSetSndDevice>(module, "SetSndDevice");
    auto play = Entry<MpegDllPlay>(module, "Play");
    auto position = Entry<MpegDllCall>(module, "GetCurrentPos");
    auto last = Entry<MpegDllCall>(module, "LastError");
    auto deinit = Entry<MpegDllDeinit>(module, "deinit");
    if (!init || !open || !setOutput || !sndDevice || !play || !position || !last || !deinit ||
        !(init() & 0xFF))
        return 1;
    open(argv[1], MPEGDLL_BY_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (last() != 0) return 1;
    setOutput(MPEGDLL_WAVE_OUT, "");
    sndDevice(0);
    uint8_t ended = 0;
    if (play(0, 0, &ended) != 0) return 1;
    auto follow = [&](DWORD ms) {
        const DWORD end = GetTickCount() + ms;
        while (int(end - GetTickCount()) > 0 && !std::atomic_ref<uint8_t>(ended).load()) {
            position();
            Sleep(500);
        }
    };
    follow(3000); // as play_bench: the span starts 3 s after the start of playback

    const auto before = bench::ThreadTimes();
    const DWORD start = GetTickCount();
    follow(DWORD(seconds) * 1000);
    const double wall = double(GetTickCount() - start);
    const auto after = bench::ThreadTimes();
    std::printf("over %.0f ms of playback (percent of one core):\n", wall);
    const double ours = bench::ReportThreads(before, after, wall);
    std::printf("our threads (main and decoder)      %6.3f %%\n", ours);
    std::fflush(stdout);
    follow(1500);
    deinit();
    FreeLibrary(module);
    return 0;
}
