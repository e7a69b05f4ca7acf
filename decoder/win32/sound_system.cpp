/*
 * Looks up winmm's wave-out functions by name at run time and gathers them in one table of
 * pointers. Load fills the table through Bind, which puts a stub of the same signature where the
 * library or a single export is absent, so an entry is never null and can be called unchecked.
 * Wave builds the table once and returns that same one afterwards.
 */
#include "sound_system.h"

namespace decoder {

namespace {

// What an entry answers when winmm is missing.
template <typename Function> struct Missing;
template <typename... Args> struct Missing<MMRESULT(WINAPI*)(Args...)> {
    static MMRESULT WINAPI Call(Args...) { return MMSYSERR_NODRIVER; }
};

template <typename Function> void Bind(HMODULE module, const char* name, Function& entry) {
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    entry = address ? reinterpret_cast<Function>(reinterpret_cast<void*>(address))
                    : &Missing<Function>::Call;
}

SoundSystem Load() {
    // Kept for the life of the process, as an import would be.
    const HMODULE module = LoadLibraryW(L"winmm.dll");
    SoundSystem s{};
    Bind(module, "waveOutOpen", s.waveOutOpen);
    Bind(module, "waveOutClose", s.waveOutClose);
    Bind(module, "waveOutPrepareHeader", s.waveOutPrepareHeader);
    Bind(module, "waveOutUnprepareHeader", s.waveOutUnprepareHeader);
    Bind(module, "waveOutWrite", s.waveOutWrite);
    Bind(module, "waveOutPause", s.waveOutPause);
    Bind(module, "waveOutRestart", s.waveOutRestart);
    Bind(module, "waveOutReset", s.waveOutReset);
    Bind(module, "waveOutGetPosition", s.waveOutGetPosition);
    Bind(module, "waveOutGetVolume", s.waveOutGetVolume);
    Bind(module, "waveOutSetVolume", s.waveOutSetVolume);
    return s;
}

} // namespace

const SoundSystem& Wave() {
    // Threads arriving together still run Load once; the others wait here until it returns.
    static const SoundSystem entries = Load();
    return entries;
}

} // namespace decoder
