#pragma once
#include <cstddef>
#include <cstdint>

namespace decoder {

// Looks for a Xing/Info or VBRI header frame that ends exactly where the first
// audio frame begins: bytes holds what precedes that frame. True when such a
// frame carries a frame count, so the stream length is known without a scan.
bool HasFrameCountHeader(const uint8_t* bytes, size_t size);

} // namespace decoder
