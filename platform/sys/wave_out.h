#pragma once

#include <cstdint>
#include <optional>

namespace sys {

// Wave-out volume of a device by number: low 16 bits the left channel, high
// 16 bits the right, each 0 (silent) to 65535 (full). Failures are results.
std::optional<std::uint32_t> WaveOutVolume(unsigned device);
bool SetWaveOutVolume(unsigned device, std::uint32_t volume);

} // namespace sys
