#pragma once

#include "engine/player.h"

namespace decoder {

// The library's outputs on Windows: wave-out by device number, or a PCM file.
SinkFactory Win32Sinks();
// Sets the calling thread's Windows priority.
void ApplyThreadPriority(std::int32_t priority);
// Keeps this library loaded until the process ends, for a playback thread
// that was let go and still runs its way out through the library's code.
void KeepLibraryLoaded();
// Whether the calling thread holds the loader's lock (it runs a library's
// entry point, or a library's loading or unloading): it must then wait for
// no thread, whose start and end take that lock.
bool HoldsLoaderLock();

} // namespace decoder
