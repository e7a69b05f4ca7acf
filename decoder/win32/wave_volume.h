#pragma once

#include <windows.h>

#include <cstdint>
#include <mmsystem.h>
#include <optional>

namespace decoder {

// The volume the library gives its own wave-out handles, for a device that
// refuses a volume by its number (Wine's does; its handles take one). The
// caller's thread sets and reads it; the playback thread opens and closes
// the handles. One lock keeps a handle from being closed while it is set.

// Gives the volume to the open handles and to every one opened later.
void SetHandleVolume(std::uint32_t volume);
// The volume set, else that of an open handle, else that of a handle opened
// on the device to ask; nullopt when no handle can be had.
std::optional<std::uint32_t> HandleVolume(std::uint32_t device);
// Forgets the volume set (the library is released).
void ForgetHandleVolume();

// The wave-out sink's handles: a new one takes the volume set; one that is
// about to be closed is forgotten first.
void WaveOutOpened(HWAVEOUT out);
void WaveOutClosing(HWAVEOUT out);

} // namespace decoder
