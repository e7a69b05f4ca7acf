#include "vbr_header_probe.h"
#include <cstring>

namespace decoder {
namespace {

struct Header {
    int version; // 0 MPEG 1, 1 MPEG 2, 2 MPEG 2.5
    int layer;
    bool crc;
    bool mono;
    size_t length;
};

bool Parse(const uint8_t* p, Header& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    static const int versions[] = {2, -1, 1, 0};
    h.version = versions[(p[1] >> 3) & 3];
    h.layer = 4 - ((p[1] >> 1) & 3);
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (h.version < 0 || h.layer != 3 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    static const int kbit[2][15] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    static const int rates[3] = {44100, 48000, 32000};
    const int rate = rates[rateIndex] >> h.version;
    const int bitrate = kbit[h.version == 0 ? 0 : 1][bitrateIndex] * 1000;
    const int factor = h.version == 0 ? 144 : 72;
    h.length = size_t(factor * bitrate / rate + ((p[2] >> 1) & 1));
    h.crc = (p[1] & 1) == 0;
    h.mono = (p[3] >> 6) == 3;
    return true;
}

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

bool HasFrameCountHeader(const uint8_t* bytes, size_t size) {
    // A header frame is at most 2881 bytes long (Layer III, 160 kbit/s at 8 kHz).
    const size_t window = size < 2900 ? size : 2900;
    for (size_t back = 24; back <= window; ++back) {
        const uint8_t* frame = bytes + size - back;
        Header h;
        if (!Parse(frame, h) || h.length != back) continue;
        const size_t side = h.version == 0 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
        const size_t xing = 4 + side;
        if (xing + 8 <= back &&
            (std::memcmp(frame + xing, "Xing", 4) == 0 || std::memcmp(frame + xing, "Info", 4) == 0))
            return (Be32(frame + xing + 4) & 1) != 0;
        if (36 + 18 <= back && std::memcmp(frame + 36, "VBRI", 4) == 0) return true;
    }
    return false;
}

} // namespace decoder
