/*
 * Walks back from the end of the given bytes to find a Layer III frame that ends exactly there,
 * then reads its Xing, Info or VBRI tag.
 */
#include "vbr_header_probe.h"

#include "mpeg_header.h"

#include <cstring>

namespace decoder {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

} // namespace

HeaderFrameInfo FindHeaderFrame(const std::uint8_t* bytes, std::size_t size) {
    HeaderFrameInfo info;
    // A header frame is at most 2881 bytes long (Layer III, 160 kbit/s at 8 kHz).
    const std::size_t window = size < 2900 ? size : 2900;
    for (std::size_t back = 24; back <= window; ++back) {
        const std::uint8_t* frame = bytes + size - back;
        MpegHeader h;
        if (!ParseMpegHeader(frame, h) || h.layer != 3 || h.length != back) continue;
        // The Xing tag follows the side information: at 4 + 32 = 36 for version 0 stereo, at 21
        // for mono.
        const std::size_t side = h.version == 0 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
        const std::size_t xing = 4 + side;
        // Set before any tag is found, so start means something only when kind is not None.
        info.start = size - back;
        if (xing + 16 <= back && (std::memcmp(frame + xing, "Xing", 4) == 0 ||
                                  std::memcmp(frame + xing, "Info", 4) == 0)) {
            const std::uint32_t flags = Be32(frame + xing + 4);
            info.kind = (flags & 1) ? HeaderFrame::WithFrameCount : HeaderFrame::WithoutFrameCount;
            // The byte total follows the optional frame count: flags 3 puts it at xing + 12, flags
            // 2 at xing + 8.
            if (flags & 2) info.bytes = Be32(frame + xing + 8 + ((flags & 1) ? 4 : 0));
            return info;
        }
        if (36 + 18 <= back && std::memcmp(frame + 36, "VBRI", 4) == 0) {
            info.kind = HeaderFrame::WithFrameCount;
            info.bytes = Be32(frame + 36 + 10);
            return info;
        }
    }
    return info;
}

} // namespace decoder
