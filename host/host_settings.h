#pragma once

#include <string>

namespace host {

// Writes the player's start choice into its settings under HKEY_CURRENT_USER:
// an m3u path (any case of the extension) becomes the playlist to start
// with ("play_list", "start_list" 1), any other path the file to start with
// ("start_file", "start_list" 0). The values the player reads before
// "start_list" are kept when saved and written with their defaults when not
// (place 279, 65; the device's volume). False when a value cannot be written.
bool WriteStartChoice(const std::wstring& path);

} // namespace host
