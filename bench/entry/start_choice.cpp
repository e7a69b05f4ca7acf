// Sets the player's settings to start with a file or a list, for the runs
// of open_bench that follow; apart from open_bench so that the measured
// host loads nothing the player's library does not load itself.
//   start_choice start.mp3 | start.m3u
#include "host_settings.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 || !host::WriteStartChoice(argv[1])) {
        std::fprintf(stderr, "usage: start_choice start.mp3 | start.m3u\n");
        return 1;
    }
    return 0;
}
