#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The player's settings in the registry, as the player window and the host
// program both read and write them: six values of one key under
// HKEY_CURRENT_USER. Through sys::Registry, so on the installed services.
namespace settings {

inline constexpr char kKey[] = "Software\\Korvel_soft\\Quavel";
// The window's place by its design, for a user without saved settings.
inline constexpr std::int32_t kDefaultLeft = 279;
inline constexpr std::int32_t kDefaultTop = 65;

// The values as read, in the order they are read: "Left", "Top",
// "start_file", "play_list", "start_vol", "start_list". A string that is
// missing reads as "".
struct ReadValues {
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> top;
    std::optional<std::string> startFile;
    std::optional<std::string> playList;
    std::optional<std::int32_t> volume;
    std::optional<bool> startWithList; // any value but 0 is true
};

// Reads the values in order and stops silently at the first that cannot be
// read (a missing integer, a value of another type): it and those after it
// stay empty. All are empty when the key cannot be opened.
ReadValues Read();

struct SavedValues {
    bool startWithList = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::string startFile;
    std::int32_t volume = 0;
    std::string playList;
};

// Writes every value, creating the key, in this order: "start_list", "Left",
// "Top", "start_file", "start_vol", "play_list". Raises sys::RegistryError
// naming the first value that cannot be written.
void Write(const SavedValues& values);

// The start choice of a host program: a playlist path (IsPlaylistName)
// becomes the playlist to start with ("play_list", "start_list" 1), any
// other path the file to start with ("start_file", "start_list" 0). As Read
// stops at the first value it cannot read, each value read before
// "start_list" that Read would not get is written with its default: the
// design place, "" for the start file, "noname.m3u" for the playlist and
// `deviceVolume` for the volume. Raises sys::RegistryError as Write does.
void WriteStartChoice(const std::string& path, std::uint32_t deviceVolume);

} // namespace settings
