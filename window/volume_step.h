#pragma once

#include <cstdint>

namespace window {

// One click of the volume buttons on a wave-out volume (low 16 bits the
// left channel, high 16 bits the right): both channels move by 5000, each
// limited on its own to 0 and 65535.
enum class VolumeStep { Louder, Quieter };
std::uint32_t SteppedVolume(std::uint32_t volume, VolumeStep step);

} // namespace window
