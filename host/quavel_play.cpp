// A command-line host that plays one file through mpegdll.dll, the library
// beside it: quavel_play [-w out.wav] file. It prints what the library tells
// of the stream and follows the position until the end of play.
#include "mpegdll.h"
#include "sys/win_path.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Library {
    HMODULE module = nullptr;
    template <typename T> T Get(const char* name) {
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
};

const char* ErrorText(int32_t code) {
    static const char* const texts[] = MPEGDLL_ERROR_TEXTS;
    return code > MPEGDLL_OK && code <= MPEGDLL_OUTPUT_BUSY ? texts[code] : "unknown error";
}

const char* ModeText(int32_t mode) {
    static const char* const texts[] = {"stereo", "joint stereo", "dual channel", "single channel"};
    return texts[mode & 3];
}

} // namespace

int main(int argc, char** argv) {
    const char* output = nullptr;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-w") == 0 && i + 1 < argc)
            output = argv[++i];
        else
            file = argv[i];
    }
    if (!file) {
        std::fprintf(stderr, "usage: quavel_play [-w out.wav] file\n");
        return 2;
    }

    char self[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dll(self, n);
    dll = sys::FolderPart(dll) + "mpegdll.dll";
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    Library lib{LoadLibraryA(dll.c_str())};
    if (!lib.module) {
        std::fprintf(stderr, "cannot load %s\n", dll.c_str());
        return 1;
    }
    auto init = lib.Get<MpegDllInit>("init");
    auto last = lib.Get<MpegDllCall>("LastError");
    auto open = lib.Get<MpegDllOpen>("Open");
    auto setOutput = lib.Get<MpegDllSetOutputDevice>("SetOutputDevice");
    auto play = lib.Get<MpegDllPlay>("Play");
    auto length = lib.Get<MpegDllCall>("GetLength"),
         frequency = lib.Get<MpegDllCall>("GetFrequency"),
         bitrate = lib.Get<MpegDllCall>("GetBitrate"),
         stereo = lib.Get<MpegDllCall>("GetStereoMode"),
         position = lib.Get<MpegDllCall>("GetCurrentPos");
    auto deinit = lib.Get<MpegDllDeinit>("deinit");
    auto sndDevice = lib.Get<MpegDllSetSndDevice>("SetSndDevice");
    if (!init || !last || !open || !setOutput || !play || !length || !frequency || !bitrate ||
        !stereo || !position || !deinit || !sndDevice || !(init() & 0xFF)) {
        std::fprintf(stderr, "%s is not a usable decoder library\n", dll.c_str());
        return 1;
    }

    int32_t code = 0;
    open(file, MPEGDLL_BY_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if ((code = last()) != 0) {
        std::fprintf(stderr, "cannot open %s: %s (%d)\n", file, ErrorText(code), int(code));
        deinit();
        return 1;
    }
    const int32_t len = length();
    std::printf("%s\nLen %d:%02d min, %d Hz, %d bit/s, %s\n", file, int(len / 60000),
                int(len / 1000 % 60), int(frequency()), int(bitrate()), ModeText(stereo()));
    setOutput(output ? MPEGDLL_PCM_FILE : MPEGDLL_WAVE_OUT, output ? output : "");
    sndDevice(0);
    uint8_t ended = 0;
    if (play(0, 0, &ended) != 0) {
        code = last();
        std::fprintf(stderr, "cannot play: %s (%d)\n", ErrorText(code), int(code));
        deinit();
        return 1;
    }
    // The position is shown every 500 ms. Written to a file, the decode runs
    // as fast as it can and its end is looked for every millisecond, so the
    // program ends with it; played in real time, the end is looked for with
    // the position.
    const DWORD step = output ? 1 : 500;
    DWORD shown = GetTickCount() - 500;
    while (!std::atomic_ref<uint8_t>(ended).load()) {
        if (GetTickCount() - shown >= 500) {
            shown = GetTickCount();
            const int32_t pos = position();
            std::printf("\r%d:%02d", int(pos / 60000), int(pos / 1000 % 60));
            std::fflush(stdout);
        }
        Sleep(step);
    }
    std::printf("\rend of play at %d ms\n", int(position()));
    deinit();
    FreeLibrary(lib.module);
    return 0;
}
