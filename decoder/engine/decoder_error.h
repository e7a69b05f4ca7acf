#pragma once

#include <cstdint>

namespace decoder {

// The codes the decoder library reports through LastError.
enum class DecoderError : std::int32_t {
    None = 0,        // success
    Internal = 1,    // the decoder itself failed (out of memory, libmpg123 refused)
    WrongMode = 2,   // call not valid in the current state, or a bad argument; nothing changed
    InputStream = 3, // nothing decodable could be opened or read
    NonSeekable = 4, // seek asked of a stream that cannot seek
    OutputBusy = 5,  // the output device or file could not be opened
};

} // namespace decoder
