// The player window's settings: six values of one key under
// HKEY_CURRENT_USER, and the wave-out volume handed over at start and exit.
#include "formm.h"
#include "path_parts.h"
#include "sys/registry.h"
#include "ui/combo_box.h"
#include "ui/screen.h"
#include "window_placement.h"

namespace {
constexpr const char* kKey = "Software\\Korvel_soft\\Quavel";
} // namespace

void TFormm::LoadSettings() {
    sys::Registry registry;
    registry.OpenExisting(kKey);
    // Reading stops silently at the first value that fails; what was read
    // before it stays applied.
    bool volumeRead = false;
    [&] {
        std::optional<std::int32_t> left = registry.ReadInteger("Left");
        if (!left) return;
        SetLeft(*left);
        std::optional<std::int32_t> top = registry.ReadInteger("Top");
        if (!top) return;
        SetTop(*top);
        std::optional<std::string> file = registry.ReadString("start_file");
        if (!file) return;
        StartFile = *file;
        std::optional<std::string> list = registry.ReadString("play_list");
        if (!list) return;
        m_state.playListFile = *list;
        std::optional<std::int32_t> volume = registry.ReadInteger("start_vol");
        if (!volume) return;
        Volume = static_cast<std::uint32_t>(*volume);
        volumeRead = true;
        std::optional<std::int32_t> startList = registry.ReadInteger("start_list");
        if (!startList) return;
        m_state.startWithList = *startList != 0;
    }();
    // A saved place that shows nothing of the window (a screen since
    // removed, a hand-edited value) would hide it at every start.
    const ui::Point place =
        window::PlaceOnScreens(BoundsRect(), ui::Screen::Instance().MonitorRects());
    if (place.x != Left() || place.y != Top()) SetBounds(place.x, place.y, Width(), Height());
    if (std::optional<std::uint32_t> device = DeviceVolume()) SavedVolume = *device;
    // Without a saved volume the player keeps the device's own instead of
    // silencing it.
    if (volumeRead)
        SetDeviceVolume(Volume);
    else
        Volume = SavedVolume;
}

void TFormm::SaveSettings() {
    sys::Registry registry;
    registry.OpenOrCreate(kKey);
    // A failed write raises, naming the value; the registry object closes
    // the key on the way out, and the device keeps the player's volume.
    registry.WriteInteger("start_list", m_state.startWithList ? 1 : 0);
    registry.WriteInteger("Left", Left());
    registry.WriteInteger("Top", Top());
    registry.WriteString("start_file", m_tracks.PathOf(edit1->Text()));
    registry.WriteInteger("start_vol", static_cast<std::int32_t>(Volume));
    registry.WriteString("play_list", m_state.playListFile);
    registry.CloseKey();
    SetDeviceVolume(SavedVolume);
}
