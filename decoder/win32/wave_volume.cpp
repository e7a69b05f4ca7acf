/*
 * Shares one volume among the open wave-out handles. The state is a list of handles and an
 * optional volume under one mutex: opening adds to the list and applies the volume, closing
 * removes from it, and setting walks it. Reading takes the cheapest source first and opens a
 * device only as the last resort.
 */
#include "wave_volume.h"

#include "sound_system.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace decoder {

namespace {

struct HandleVolumes {
    std::mutex lock;
    std::optional<std::uint32_t> volume;
    std::vector<HWAVEOUT> open;
};

HandleVolumes& State() {
    static HandleVolumes state;
    return state;
}

// A handle of a common format, only to ask its volume.
std::optional<std::uint32_t> AskNewHandle(std::uint32_t device) {
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = WAVE_FORMAT_PCM;
    wfx.nChannels = 2;
    wfx.nSamplesPerSec = 44100;
    wfx.wBitsPerSample = 16;
    // 2 channels of 16 bits make 4 bytes a frame, so 44100 * 4 = 176400 bytes a second.
    wfx.nBlockAlign = 4;
    wfx.nAvgBytesPerSec = wfx.nSamplesPerSec * wfx.nBlockAlign;
    HWAVEOUT out = nullptr;
    if (Wave().waveOutOpen(&out, UINT(device), &wfx, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return std::nullopt;
    DWORD volume = 0;
    const bool read = Wave().waveOutGetVolume(out, &volume) == MMSYSERR_NOERROR;
    Wave().waveOutClose(out);
    if (!read) return std::nullopt;
    return std::uint32_t(volume);
}

} // namespace

void SetHandleVolume(std::uint32_t volume) {
    HandleVolumes& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.volume = volume;
    for (HWAVEOUT out : s.open)
        Wave().waveOutSetVolume(out, DWORD(volume));
}

std::optional<std::uint32_t> HandleVolume(std::uint32_t device) {
    // winmm loads, if it must, before the lock is taken: loading takes the
    // loader lock, which a closing under the loader lock holds before ours.
    Wave();
    HandleVolumes& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.volume) return s.volume;
    for (HWAVEOUT out : s.open) {
        DWORD volume = 0;
        if (Wave().waveOutGetVolume(out, &volume) == MMSYSERR_NOERROR) return std::uint32_t(volume);
    }
    return AskNewHandle(device);
}

void ForgetHandleVolume() {
    HandleVolumes& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.volume.reset();
}

void WaveOutOpened(HWAVEOUT out) {
    HandleVolumes& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.open.push_back(out);
    // Done under the lock that added the handle, so a concurrent SetHandleVolume cannot leave it
    // with an older volume.
    if (s.volume) Wave().waveOutSetVolume(out, DWORD(*s.volume));
}

void WaveOutClosing(HWAVEOUT out) {
    HandleVolumes& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    // Must come before waveOutClose: a handle left listed would be used after its closing. An
    // unlisted one changes nothing.
    s.open.erase(std::remove(s.open.begin(), s.open.end(), out), s.open.end());
}

} // namespace decoder
