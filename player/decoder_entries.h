#pragma once

#include <cstdint>

// The calling convention of mpegdll.dll's entries and of the stream callbacks
// it calls: stdcall on 32-bit Windows, the native one elsewhere (where an
// in-process module stands in for the library).
#if defined(_WIN32) && defined(__i386__)
#define QUAVEL_STDCALL __attribute__((stdcall))
#else
#define QUAVEL_STDCALL
#endif

namespace player {

// Every argument and result is 32 bits wide on the library's side; a Boolean
// result counts by its low byte only.
using DecoderCall = std::int32_t(QUAVEL_STDCALL*)();
using DecoderCallInt = std::int32_t(QUAVEL_STDCALL*)(std::int32_t);
using DecoderOpen = std::int32_t(QUAVEL_STDCALL*)(const char* name, std::int32_t streamMode,
                                                  void* openProc, void* closeProc,
                                                  void* restartProc, void* readProc, void* seekProc,
                                                  void* sizeProc, void* userData);
using DecoderPlay = std::int32_t(QUAVEL_STDCALL*)(std::int32_t startPos, std::int32_t endPos,
                                                  std::uint8_t* endFlag);
using DecoderSetOutputDevice = std::int32_t(QUAVEL_STDCALL*)(std::int32_t device,
                                                             const char* fileName);

// The 21 entries of the decoder library, in the order the component keeps
// them. A null pointer is an entry that was not found.
struct DecoderEntries {
    DecoderCall init = nullptr;
    DecoderCall deinit = nullptr;
    DecoderOpen Open = nullptr;
    DecoderCallInt Pause = nullptr;
    DecoderCall Stop = nullptr;
    DecoderPlay Play = nullptr;
    DecoderCall Restart = nullptr;
    DecoderCallInt SetPriority = nullptr;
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
    DecoderCallInt Seek = nullptr;
    DecoderCallInt SetSndDevice = nullptr;
    DecoderCall LastError = nullptr;
};

// A Boolean result of the library: only its low byte counts.
inline bool DecoderBoolean(std::int32_t result) {
    return (result & 0xFF) != 0;
}

} // namespace player
