/*
 * Tells a playlist from other files by the extension alone, folding ASCII capitals before an exact
 * comparison.
 */
#include "playlist_entry.h"

#include "sys/win_path.h"

namespace playlist {

bool IsPlaylistName(const std::string& path) {
    std::string extension = sys::ExtensionOf(path);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".m3u" || extension == ".m3u8";
}

} // namespace playlist
