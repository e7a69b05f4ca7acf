#pragma once

#include <windows.h>

#include <mmsystem.h>

namespace decoder {

// winmm's wave-out entries that the decoder uses. winmm loads at their first
// use rather than with the decoder, so that a host loading the decoder does
// not wait for the sound system to start until something is played or its
// volume asked for. Where winmm cannot be loaded, every entry fails as a
// missing driver would.
struct SoundSystem {
    decltype(&::waveOutOpen) waveOutOpen;
    decltype(&::waveOutClose) waveOutClose;
    decltype(&::waveOutPrepareHeader) waveOutPrepareHeader;
    decltype(&::waveOutUnprepareHeader) waveOutUnprepareHeader;
    decltype(&::waveOutWrite) waveOutWrite;
    decltype(&::waveOutPause) waveOutPause;
    decltype(&::waveOutRestart) waveOutRestart;
    decltype(&::waveOutReset) waveOutReset;
    decltype(&::waveOutGetPosition) waveOutGetPosition;
    decltype(&::waveOutGetVolume) waveOutGetVolume;
    decltype(&::waveOutSetVolume) waveOutSetVolume;
};

// The entries, loading winmm at the first call. Not to be first called
// under the loader lock (nothing is: a device is opened first).
const SoundSystem& Wave();

} // namespace decoder
