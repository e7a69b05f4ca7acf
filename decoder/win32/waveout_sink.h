#pragma once

#include "engine/sink.h"

#include <memory>

namespace decoder {

// Wave-out through winmm on one device. Audio goes out in a ring of buffers;
// the position is the device's own count of samples played, so it follows
// what is heard rather than what was decoded.
class WaveOutSink;
std::unique_ptr<Sink> OpenWaveOutSink(std::uint32_t device, const AudioFormat& format);

} // namespace decoder
