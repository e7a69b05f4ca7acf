/*
 * Turns four header bytes into a frame's format, byte length and sample count by table lookup and
 * integer arithmetic. Fields are filled in along the way, so a false return can leave the header
 * partly overwritten.
 */
#include "mpeg_header.h"

namespace decoder {

bool ParseMpegHeader(const std::uint8_t* p, MpegHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    static const int versions[] = {2, -1, 1, 0};
    h.version = versions[(p[1] >> 3) & 3];
    // The bits count down: 3 is Layer I, 1 is Layer III, and the reserved 0 gives 4, refused
    // below.
    h.layer = 4 - ((p[1] >> 1) & 3);
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (h.version < 0 || h.layer == 4 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kbit[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG 2, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}, // MPEG 2, II and III
    };
    const int table = h.version == 0 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    static const int rates[3] = {44100, 48000, 32000};
    // The version doubles as a shift: 44100 becomes 22050 for 1 and 11025 for 2.
    h.rate = rates[rateIndex] >> h.version;
    h.bitrate = kbit[table][bitrateIndex] * 1000;
    h.mono = (p[3] >> 6) == 3;
    const int padding = (p[2] >> 1) & 1;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = static_cast<std::size_t>((12 * h.bitrate / h.rate + padding) * 4);
    } else {
        h.samples = h.layer == 3 && h.version != 0 ? 576 : 1152;
        const int factor = h.layer == 3 && h.version != 0 ? 72 : 144;
        // For MPEG 1 Layer III, 128000 bit/s at 44100 Hz gives 417 bytes, or 418 with padding.
        h.length = static_cast<std::size_t>(factor * h.bitrate / h.rate + padding);
    }
    // Padding alone would otherwise leave a length of 1 or 4.
    if (h.bitrate == 0) h.length = 0;
    return true;
}

} // namespace decoder
