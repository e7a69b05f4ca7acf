#pragma once

#include "mpegdll.h"

#include <cstdint>

namespace decoder {

// The codes the decoder library reports through LastError (mpegdll.h).
enum class DecoderError : std::int32_t {
    None = MPEGDLL_OK,
    Internal = MPEGDLL_INTERNAL,
    WrongMode = MPEGDLL_WRONG_MODE,
    InputStream = MPEGDLL_INPUT_STREAM,
    NonSeekable = MPEGDLL_NON_SEEKABLE,
    OutputBusy = MPEGDLL_OUTPUT_BUSY,
};

} // namespace decoder
