#pragma once

#include <cstddef>
#include <cstdint>

namespace decoder {

// One MPEG audio frame header (MPEG 1, 2 and 2.5; Layers I to III).
struct MpegHeader {
    int version = 0; // 0 MPEG 1, 1 MPEG 2, 2 MPEG 2.5
    int layer = 0;   // 1 to 3
    int rate = 0;    // Hz
    int bitrate = 0; // bit/s; 0 for free format
    bool mono = false;
    std::size_t length = 0; // bytes of the whole frame; 0 for free format
    int samples = 0;        // sample frames it decodes to

    // Same stream format: what a decoder's output format depends on.
    bool SameFormat(const MpegHeader& o) const {
        return version == o.version && layer == o.layer && rate == o.rate && mono == o.mono;
    }
};

// Reads the four header bytes at p; false when they are no valid header.
bool ParseMpegHeader(const std::uint8_t* p, MpegHeader& header);

} // namespace decoder
