// The player window's volume buttons: steps of wave-out device 0's volume.
#include "formm.h"
#include "sys/wave_out.h"
#include "volume_step.h"

namespace {
constexpr unsigned kWaveDevice = 0;

// Reads the device anew (a change made elsewhere counts); a failed read
// keeps the last value, a failed write leaves the device as it was. Neither
// is reported.
void Step(std::uint32_t& volume, window::VolumeStep step) {
    if (std::optional<std::uint32_t> now = sys::WaveOutVolume(kWaveDevice)) volume = *now;
    volume = window::SteppedVolume(volume, step);
    sys::SetWaveOutVolume(kWaveDevice, volume);
}
} // namespace

void TFormm::SpeedButton1Click(ui::Component&) {
    Step(Volume, window::VolumeStep::Louder);
}

void TFormm::SpeedButton2Click(ui::Component&) {
    Step(Volume, window::VolumeStep::Quieter);
}
