#pragma once

#include "mpegdll.h"

#include <cstdint>

namespace player {

// The entry types of the decoder library (mpegdll.h) by their use here.
using DecoderCall = MpegDllCall;
using DecoderOpen = MpegDllOpen;
using DecoderPlay = MpegDllPlay;
using DecoderSetOutputDevice = MpegDllSetOutputDevice;

// The 21 entries of the decoder library, in the order the component keeps
// them, and its two volume entries. A null pointer is an entry that was not
// found.
struct DecoderEntries {
    DecoderCall init = nullptr;
    DecoderCall deinit = nullptr;
    DecoderOpen Open = nullptr;
    MpegDllPause Pause = nullptr;
    DecoderCall Stop = nullptr;
    DecoderPlay Play = nullptr;
    DecoderCall Restart = nullptr;
    MpegDllSetPriority SetPriority = nullptr;
    DecoderSetOutputDevice SetOutputDevice = nullptr;
    DecoderCall Close = nullptr;
    DecoderCall GetFrequency = nullptr;
    DecoderCall GetBitrate = nullptr;
    DecoderCall GetLayer = nullptr;
    DecoderCall GetStereoMode = nullptr;
    DecoderCall GetPlayerMode = nullptr;
    DecoderCall GetCurrentPos = nullptr;
    DecoderCall GetLength = nullptr;
    DecoderCall ResetPlayerMode = nullptr;
    MpegDllSeek Seek = nullptr;
    MpegDllSetSndDevice SetSndDevice = nullptr;
    DecoderCall LastError = nullptr;
    // The library's own volume entries; a library without them still loads.
    MpegDllSetVolume SetVolume = nullptr;
    MpegDllGetVolume GetVolume = nullptr;
};

// A Boolean result of the library: only its low byte counts.
inline bool DecoderBoolean(std::int32_t result) {
    return (result & 0xFF) != 0;
}

} // namespace player
