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

std::string FolderPart(const std::string& path) {
    const auto at = LastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

} // namespace playlist
