#pragma once

#include <string>

namespace playlist {

// Windows-style paths as lists name files. Both "\" and "/" separate; a
// path written here uses "\". Letter case counts for nothing when paths
// are compared, as on Windows.

// Whether a path names a file by itself: a drive and a separator
// ("C:\a.mp3"), or a leading separator ("\a.mp3", also "\\server\a.mp3").
bool IsFullPath(const std::string& path);
// The path with "." and ".." steps worked out and every separator a "\";
// a ".." above the root is dropped, as Windows drops it.
std::string NormalPath(std::string path);
// The full folder (ending in "\") of a list file: its folder part, taken
// from the process's current folder when that is not full or missing.
std::string FullFolderOf(const std::string& listName);
// The file an entry names when it stands in a list in `folder` (a full
// folder ending in "\"): a full entry as it is, any other from the folder.
std::string ResolveEntry(const std::string& folder, const std::string& entry);
// How a list in `folder` names a file (a full path): relative to the
// folder when it lies beneath it, else by its full path.
std::string EntryInFolder(const std::string& folder, const std::string& file);
// Whether two full paths name the same file or folder.
bool SamePath(const std::string& a, const std::string& b);

} // namespace playlist
