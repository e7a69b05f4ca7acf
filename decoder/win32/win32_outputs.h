#pragma once

#include "engine/player.h"

namespace decoder {

// The library's outputs on Windows: wave-out by device number, or a PCM file.
SinkFactory Win32Sinks();
// Sets the calling thread's Windows priority.
void ApplyThreadPriority(std::int32_t priority);

} // namespace decoder
