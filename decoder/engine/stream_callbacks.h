#pragma once

#include <cstdint>

// The six stream callbacks a caller may hand to Open. On 32-bit Windows they use
// the stdcall convention; Booleans are one byte, counts and positions 32 bits.
#if defined(_WIN32) && defined(__i386__)
#define DECODER_STDCALL __attribute__((stdcall))
#else
#define DECODER_STDCALL
#endif

namespace decoder {

using OpenStreamProc = void(DECODER_STDCALL*)(void* user, std::uint8_t* nonseekable,
                                              void** context);
using CloseStreamProc = void(DECODER_STDCALL*)(void* user, void* context);
using RestartStreamProc = void(DECODER_STDCALL*)(void* user, void* context, std::uint8_t* result);
using ReadStreamProc = void(DECODER_STDCALL*)(void* user, void* context, void* buffer,
                                              std::int32_t toRead, std::int32_t* read,
                                              std::uint8_t* result);
using SeekStreamProc = void(DECODER_STDCALL*)(void* user, void* context, std::int32_t distance,
                                              std::int32_t moveMethod, std::int32_t* result);
using StreamSizeProc = void(DECODER_STDCALL*)(void* user, void* context, std::int32_t* result);

struct StreamCallbacks {
    OpenStreamProc open = nullptr;
    CloseStreamProc close = nullptr;
    RestartStreamProc restart = nullptr;
    ReadStreamProc read = nullptr;
    SeekStreamProc seek = nullptr;
    StreamSizeProc size = nullptr;
    void* user = nullptr;
};

} // namespace decoder
