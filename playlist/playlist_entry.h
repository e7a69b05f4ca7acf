#pragma once

#include <string>

namespace playlist {

// The name that stands for a playlist that has never been saved; every test
// against it compares the whole name, letter case included.
inline constexpr char kUnnamedPlaylist[] = "noname.m3u";

// The part of an entry after its last backslash or colon (the whole entry
// when it has neither): what the editor's rows and the track line show.
std::string DisplayName(const std::string& entry);
// Whether a path names a playlist: the extension of its file name is
// ".m3u" or ".m3u8", in any letter case.
bool IsPlaylistName(const std::string& path);
// Everything up to and including the last backslash or colon; empty when
// there is neither.
std::string FolderPart(const std::string& path);

} // namespace playlist
