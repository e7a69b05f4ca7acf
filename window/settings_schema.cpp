/*
 * Moves the player's start settings between memory and one registry key, each function through a
 * registry object of its own. Reading depends on order, since the first value that fails ends it;
 * the start choice therefore fills in the earlier values that would stop a later read.
 */
#include "settings_schema.h"

#include "playlist_entry.h"
#include "sys/registry.h"

namespace settings {

ReadValues Read() {
    ReadValues v;
    sys::Registry registry;
    if (!registry.OpenExisting(kKey)) return v;
    // The condition tests whether a number was read, not the number: a saved 0 goes on to "Top",
    // while an unreadable "Left" leaves this and the later fields empty.
    if (!(v.left = registry.ReadInteger("Left"))) return v;
    if (!(v.top = registry.ReadInteger("Top"))) return v;
    if (!(v.startFile = registry.ReadString("start_file"))) return v;
    if (!(v.playList = registry.ReadString("play_list"))) return v;
    if (!(v.volume = registry.ReadInteger("start_vol"))) return v;
    if (std::optional<std::int32_t> startList = registry.ReadInteger("start_list"))
        v.startWithList = *startList != 0;
    return v;
}

void Write(const SavedValues& values) {
    sys::Registry registry;
    registry.OpenOrCreate(kKey);
    // The registry object closes the key also when a write raises.
    registry.WriteInteger("start_list", values.startWithList ? 1 : 0);
    registry.WriteInteger("Left", values.left);
    registry.WriteInteger("Top", values.top);
    registry.WriteString("start_file", values.startFile);
    registry.WriteInteger("start_vol", values.volume);
    registry.WriteString("play_list", values.playList);
}

void WriteStartChoice(const std::string& path, std::uint32_t deviceVolume) {
    sys::Registry registry;
    registry.OpenOrCreate(kKey);
    const auto integer = [&](const char* name, std::int32_t fallback) {
        if (!registry.ReadInteger(name)) registry.WriteInteger(name, fallback);
    };
    const auto text = [&](const char* name, const std::string& fallback) {
        // A missing string reads as "", so ReadString alone would not show that it needs writing;
        // it catches a value of another type.
        if (!registry.HasValue(name) || !registry.ReadString(name))
            registry.WriteString(name, fallback);
    };
    const bool list = playlist::IsPlaylistName(path);
    integer("Left", kDefaultLeft);
    integer("Top", kDefaultTop);
    if (list) {
        text("start_file", "");
        registry.WriteString("play_list", path);
    } else {
        registry.WriteString("start_file", path);
        text("play_list", playlist::kUnnamedPlaylist);
    }
    // A volume of 0xFFFFFFFF is stored as -1, and the window's cast back to unsigned restores the
    // same bits.
    integer("start_vol", static_cast<std::int32_t>(deviceVolume));
    // Comes last, so a raise above leaves the previous choice between list and file standing.
    registry.WriteInteger("start_list", list ? 1 : 0);
}

} // namespace settings
