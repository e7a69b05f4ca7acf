#pragma once

#include <cstddef>
#include <cstdint>

namespace decoder {

enum class HeaderFrame {
    None,              // no Xing/Info/VBRI frame
    WithFrameCount,    // the stream length is known without a scan
    WithoutFrameCount, // a header frame that does not count the frames
};

struct HeaderFrameInfo {
    HeaderFrame kind = HeaderFrame::None;
    std::size_t start = 0;   // offset of the header frame in the bytes searched
    std::uint32_t bytes = 0; // stream bytes from the header frame on, as it says; 0 unknown
};

// Looks for a Xing/Info or VBRI header frame that ends exactly where the first
// audio frame begins: bytes holds what precedes that frame.
HeaderFrameInfo FindHeaderFrame(const std::uint8_t* bytes, std::size_t size);

} // namespace decoder
