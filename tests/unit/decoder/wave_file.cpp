/*
 * Loads a RIFF WAVE file into memory and measures how far one decode differs from another.
 * ReadWave walks the chunks after the 12-byte header, keeps channels and rate from "fmt ", and
 * stops at "data". SnrDb then compares two such results sample by sample, so both must have the
 * same channel count.
 */
#include "wave_file.h"
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

WaveFile ReadWave(const std::string& path) {
    WaveFile w;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return w;
    auto le32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = le32(at + 4);
        // The 8-byte chunk header and 16 bytes of body must be present; channels sit at body
        // offset 2, the rate at 4.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            w.channels = bytes[at + 10] | bytes[at + 11] << 8;
            w.rate = int(le32(at + 12));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            w.declaredDataBytes = size;
            const size_t avail = bytes.size() - (at + 8);
            // A declared size beyond the end of the file is cut to the bytes present.
            const size_t take = (size < avail ? size : avail) / 2;
            w.samples.resize(take);
            if (take) std::memcpy(w.samples.data(), &bytes[at + 8], take * 2);
            w.ok = w.channels > 0;
            return w;
        }
        // Chunks are padded to even length: size 5 advances 14 bytes.
        at += 8 + size + (size & 1);
    }
    return w;
}

double SnrDb(const WaveFile& ref, const WaveFile& test, size_t refOffset) {
    const size_t ch = size_t(ref.channels);
    if (ch == 0 || size_t(test.channels) != ch || refOffset > ref.Frames()) return -1000;
    const size_t frames = std::min(ref.Frames() - refOffset, test.Frames());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < frames * ch; ++i) {
        const double r = ref.samples[refOffset * ch + i];
        const double d = r - test.samples[i];
        signal += r * r;
        noise += d * d;
    }
    // Returning here also keeps the division below from dividing by zero.
    if (noise == 0) return 1000;
    return 10 * std::log10(signal / noise);
}
