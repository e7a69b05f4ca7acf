/*
 * Passes wave-out volume queries and changes straight to the installed services, with no checks of
 * its own.
 */
#include "sys/wave_out.h"

#include "sys/services.h"

namespace sys {

std::optional<std::uint32_t> WaveOutVolume(unsigned device) {
    return CurrentServices().WaveOutVolume(device);
}

bool SetWaveOutVolume(unsigned device, std::uint32_t volume) {
    return CurrentServices().SetWaveOutVolume(device, volume);
}

} // namespace sys
