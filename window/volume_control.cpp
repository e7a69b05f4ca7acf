// The player window's volume buttons: steps of wave-out device 0's volume.
#include "formm.h"
#include "quavel_player.h"
#include "sys/wave_out.h"
#include "volume_step.h"

namespace {
constexpr unsigned kWaveDevice = 0;
} // namespace

// Device 0 by its number first. A device that refuses that (Wine's) still
// has its volume where the sound is made: on the wave-out handles of the
// decoder library, which keeps it for the handles it opens later.
std::optional<std::uint32_t> TFormm::DeviceVolume() {
    if (std::optional<std::uint32_t> volume = sys::WaveOutVolume(kWaveDevice)) return volume;
    return MPlayer ? MPlayer->WaveVolume() : std::nullopt;
}

void TFormm::SetDeviceVolume(std::uint32_t volume) {
    if (sys::SetWaveOutVolume(kWaveDevice, volume)) return;
    if (MPlayer) MPlayer->SetWaveVolume(volume);
}

// Reads the device anew (a change made elsewhere counts); a failed read
// keeps the last value, a failed write leaves the device as it was. Neither
// is reported.
void TFormm::SpeedButton1Click(ui::Component&) {
    TakeDueDeviceVolume();
    if (std::optional<std::uint32_t> now = DeviceVolume()) Volume = *now;
    Volume = window::SteppedVolume(Volume, window::VolumeStep::Louder);
    SetDeviceVolume(Volume);
}

void TFormm::SpeedButton2Click(ui::Component&) {
    TakeDueDeviceVolume();
    if (std::optional<std::uint32_t> now = DeviceVolume()) Volume = *now;
    Volume = window::SteppedVolume(Volume, window::VolumeStep::Quieter);
    SetDeviceVolume(Volume);
}
