// A command-line host that plays one file through mpegdll.dll, the library
// beside it: quavel_play [-w out.wav] file. It prints what the library tells
// of the stream and follows the position until the end of play.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

#define STDCALL __attribute__((stdcall))
using Fn0 = int32_t(STDCALL*)();
using Fn1 = int32_t(STDCALL*)(int32_t);

struct Library {
    HMODULE module = nullptr;
    template <typename T> T Get(const char* name) {
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
};

const char* ErrorText(int32_t code) {
    static const char* const texts[] = {
        "no error",           "internal decoder error",       "wrong mode",
        "input stream error", "input stream is non-seekable", "output device busy"};
    return code >= 0 && code <= 5 ? texts[code] : "unknown error";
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
    dll = dll.substr(0, dll.find_last_of("\\/:") + 1) + "mpegdll.dll";
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    Library lib{LoadLibraryA(dll.c_str())};
    if (!lib.module) {
        std::fprintf(stderr, "cannot load %s\n", dll.c_str());
        return 1;
    }
    auto init = lib.Get<Fn0>("init");
    auto last = lib.Get<Fn0>("LastError");
    auto open = lib.Get<int32_t(STDCALL*)(const char*, int32_t, void*, void*, void*, void*, void*,
                                          void*, void*)>("Open");
    auto setOutput = lib.Get<int32_t(STDCALL*)(int32_t, const char*)>("SetOutputDevice");
    auto play = lib.Get<int32_t(STDCALL*)(int32_t, int32_t, uint8_t*)>("Play");
    auto length = lib.Get<Fn0>("GetLength"), frequency = lib.Get<Fn0>("GetFrequency"),
         bitrate = lib.Get<Fn0>("GetBitrate"), stereo = lib.Get<Fn0>("GetStereoMode"),
         position = lib.Get<Fn0>("GetCurrentPos"), deinit = lib.Get<Fn0>("deinit");
    auto sndDevice = lib.Get<Fn1>("SetSndDevice");
    if (!init || !last || !open || !setOutput || !play || !length || !frequency || !bitrate ||
        !stereo || !position || !deinit || !sndDevice || !(init() & 0xFF)) {
        std::fprintf(stderr, "%s is not a usable decoder library\n", dll.c_str());
        return 1;
    }

    int32_t code = 0;
    open(file, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if ((code = last()) != 0) {
        std::fprintf(stderr, "cannot open %s: %s (%d)\n", file, ErrorText(code), int(code));
        deinit();
        return 1;
    }
    const int32_t len = length();
    std::printf("%s\nLen %d:%02d min, %d Hz, %d bit/s, %s\n", file, int(len / 60000),
                int(len / 1000 % 60), int(frequency()), int(bitrate()), ModeText(stereo()));
    setOutput(output ? 2 : 0, output ? output : "");
    sndDevice(0);
    uint8_t ended = 0;
    if (play(0, 0, &ended) != 0) {
        code = last();
        std::fprintf(stderr, "cannot play: %s (%d)\n", ErrorText(code), int(code));
        deinit();
        return 1;
    }
    while (!std::atomic_ref<uint8_t>(ended).load()) {
        const int32_t pos = position();
        std::printf("\r%d:%02d", int(pos / 60000), int(pos / 1000 % 60));
        std::fflush(stdout);
        Sleep(500);
    }
    std::printf("\rend of play at %d ms\n", int(position()));
    deinit();
    FreeLibrary(lib.module);
    return 0;
}
