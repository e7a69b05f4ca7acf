#include "playlist_entry.h"

namespace playlist {

namespace {
std::string::size_type LastSeparator(const std::string& path) {
    return path.find_last_of("\\:");
}
} // namespace

std::string DisplayName(const std::string& entry) {
    const auto at = LastSeparator(entry);
    return at == std::string::npos ? entry : entry.substr(at + 1);
}

bool IsPlaylistName(const std::string& path) {
    const std::string name = DisplayName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".m3u" || extension == ".m3u8";
}

std::string FolderPart(const std::string& path) {
    const auto at = LastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

} // namespace playlist
