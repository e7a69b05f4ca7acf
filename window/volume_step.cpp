/*
 * Splits a packed volume into its 16-bit halves, steps each and packs them again.
 */
#include "volume_step.h"

#include <algorithm>

namespace window {

namespace {
constexpr std::int32_t kStep = 5000;
constexpr std::int32_t kFull = 65535;

std::uint32_t Channel(std::uint32_t value, VolumeStep step) {
    auto v = static_cast<std::int32_t>(value);
    // Signed arithmetic lets a low value pass below zero before it is limited: 3000 made quieter
    // is -2000, then 0.
    v = step == VolumeStep::Louder ? std::min(v + kStep, kFull) : std::max(v - kStep, 0);
    return static_cast<std::uint32_t>(v);
}
} // namespace

std::uint32_t SteppedVolume(std::uint32_t volume, VolumeStep step) {
    std::uint32_t left = Channel(volume & 0xFFFFu, step);
    std::uint32_t right = Channel(volume >> 16, step);
    return right * 65536u + left;
}

} // namespace window
