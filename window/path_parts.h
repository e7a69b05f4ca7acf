#pragma once

#include <string>

namespace window {

// Paths as the player window takes them apart: the folder part is
// everything up to and including the last "\" or ":" (empty when there is
// neither), the file-name part everything after it, the extension the file
// name's part from its last "." (the dot included; empty without a dot).
std::string FolderPart(const std::string& path);
std::string FileNamePart(const std::string& path);
std::string ExtensionOf(const std::string& path);
// Whether a list entry names a file by itself: a drive and a backslash
// ("C:\a.mp3"), a leading backslash ("\a.mp3"), which also covers a server
// name ("\\server\a.mp3").
bool IsAbsoluteEntry(const std::string& entry);
// The path played for a list entry: the entry itself when it is absolute,
// else the folder followed by the entry.
std::string EntryPath(const std::string& folder, const std::string& entry);

// The host folder from the path of the host program: its folder without a
// trailing separator unless that is a drive root, followed by "\", so that
// a host in a drive's root gives "C:\\" (two separators).
std::string HostFolderOf(const std::string& programPath);
// A folder without its trailing separator, unless it is a drive root.
std::string WithoutTrailingSeparator(const std::string& folder);

} // namespace window
