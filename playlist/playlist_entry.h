#pragma once

#include <string>

namespace playlist {

// The name that stands for a playlist that has never been saved; every test
// against it compares the whole name, letter case included.
inline constexpr char kUnnamedPlaylist[] = "noname.m3u";

// Whether a path names a playlist: the extension of its file name is
// ".m3u" or ".m3u8", in any letter case.
bool IsPlaylistName(const std::string& path);

} // namespace playlist
