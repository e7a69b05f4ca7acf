#pragma once
#include <cstddef>
#include <cstdint>

namespace decoder {

enum class HeaderFrame {
    None,              // no Xing/Info/VBRI frame
    WithFrameCount,    // the stream length is known without a scan
    WithoutFrameCount, // a header frame that does not count the frames
};

// Looks for a Xing/Info or VBRI header frame that ends exactly where the first
// audio frame begins: bytes holds what precedes that frame.
HeaderFrame FindHeaderFrame(const uint8_t* bytes, size_t size);

} // namespace decoder
