// The player window's settings (settings_schema.h), and the wave-out volume
// handed over at start and exit.
#include "formm.h"
#include "settings_schema.h"
#include "ui/combo_box.h"
#include "ui/screen.h"
#include "window_placement.h"

#include <utility>

namespace {
// The window timer of the device's volume at start-up.
constexpr int kDeviceVolumeTimer = 1;
} // namespace

void TFormm::LoadSettings() {
    const settings::ReadValues saved = settings::Read();
    ApplySettings(saved);
    KeepOnScreen();
    // Asking the device costs the opening of a wave-out handle where it
    // refuses a volume by number (Wine's): that waits for the first paint.
    m_deviceVolumeDue = saved.volume.has_value();
    StartWindowTimer(kDeviceVolumeTimer, 1);
}

void TFormm::TimerTick(int number) {
    if (number == kDeviceVolumeTimer) TakeDueDeviceVolume();
}

void TFormm::TakeDueDeviceVolume() {
    StopWindowTimer(kDeviceVolumeTimer);
    if (const std::optional<bool> volumeSaved = std::exchange(m_deviceVolumeDue, std::nullopt))
        TakeDeviceVolume(*volumeSaved);
}

void TFormm::ApplySettings(const settings::ReadValues& saved) {
    // What was read before a value that fails stays applied.
    if (saved.left) SetLeft(*saved.left);
    if (saved.top) SetTop(*saved.top);
    if (saved.startFile) StartFile = *saved.startFile;
    if (saved.playList) m_state.playListFile = *saved.playList;
    if (saved.volume) Volume = static_cast<std::uint32_t>(*saved.volume);
    if (saved.startWithList) m_state.startWithList = *saved.startWithList;
}

void TFormm::KeepOnScreen() {
    // A saved place that shows nothing of the window (a screen since
    // removed, a hand-edited value) would hide it at every start.
    const ui::Point place =
        window::PlaceOnScreens(BoundsRect(), ui::Screen::Instance().MonitorRects());
    if (place.x != Left() || place.y != Top()) SetBounds(place.x, place.y, Width(), Height());
}

void TFormm::TakeDeviceVolume(bool volumeSaved) {
    if (std::optional<std::uint32_t> device = DeviceVolume()) SavedVolume = *device;
    // Without a saved volume the player keeps the device's own instead of
    // silencing it.
    if (volumeSaved)
        SetDeviceVolume(Volume);
    else
        Volume = SavedVolume;
}

void TFormm::SaveSettings() {
    TakeDueDeviceVolume();
    // A failed write raises, naming the value; the device then keeps the
    // player's volume.
    settings::Write({m_state.startWithList, Left(), Top(), m_tracks.PathOf(edit1->Text()),
                     static_cast<std::int32_t>(Volume), m_state.playListFile});
    SetDeviceVolume(SavedVolume);
}
