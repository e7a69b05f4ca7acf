/*
 * Splits and joins Windows paths as text, without touching the disk. The basic cuts come from the
 * playlist helpers, so the window and the playlist code agree on them.
 */
#include "path_parts.h"

#include "playlist_entry.h"
#include "playlist_paths.h"

namespace window {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

std::string FolderPart(const std::string& path) {
    return playlist::FolderPart(path);
}

std::string FileNamePart(const std::string& path) {
    return playlist::DisplayName(path);
}

// Only the file name is searched, so a dot in a folder does not count: "C:\a.b\song" gives an
// empty string.
std::string ExtensionOf(const std::string& path) {
    std::string name = FileNamePart(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsAbsoluteEntry(const std::string& entry) {
    return playlist::IsFullPath(entry);
}

std::string EntryPath(const std::string& folder, const std::string& entry) {
    return IsAbsoluteEntry(entry) ? entry : folder + entry;
}

// Removes one backslash at most: "C:\m\" becomes "C:\m", while "C:\" stays.
std::string WithoutTrailingSeparator(const std::string& folder) {
    bool root = folder.size() == 3 && IsLetter(folder[0]) && folder[1] == ':';
    if (!root && !folder.empty() && folder.back() == '\\')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

std::string HostFolderOf(const std::string& programPath) {
    return WithoutTrailingSeparator(FolderPart(programPath)) + "\\";
}

} // namespace window
