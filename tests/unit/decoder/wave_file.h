#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM RIFF WAVE file read whole, for comparing decodes.
struct WaveFile {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    uint32_t declaredDataBytes = 0; // what the header says
    std::vector<int16_t> samples;   // what the file holds
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

WaveFile ReadWave(const std::string& path);

// Signal-to-noise ratio in dB of `test` against `ref` over their common frames
// (from `refOffset` frames into the reference); large when they are equal.
double SnrDb(const WaveFile& ref, const WaveFile& test, size_t refOffset = 0);
