#pragma once

#include <string>

namespace sys {

// Windows-style paths, the one place their rules are written. Taking a path
// apart (FolderPart, FileNamePart, ExtensionOf) cuts at the last "\" or ":"
// only, as the player window names what it plays; working paths out
// (NormalPath and the functions over it) takes both "\" and "/" as
// separators and writes "\". Letter case counts for nothing when paths are
// compared, as on Windows.

// Everything up to and including the last "\" or ":"; empty when there is
// neither.
std::string FolderPart(const std::string& path);
// The part after the last "\" or ":" (the whole path when it has neither):
// the name that rows and the track line show.
std::string FileNamePart(const std::string& path);
// The file name's part from its last "." (the dot included; empty without
// a dot).
std::string ExtensionOf(const std::string& path);
// The path played for a list entry, exactly as stored: the entry itself when
// it is full (IsFullPath), else the folder followed by the entry.
std::string EntryPath(const std::string& folder, const std::string& entry);
// A folder without its trailing separator, unless it is a drive root.
std::string WithoutTrailingSeparator(const std::string& folder);
// The folder followed by "\" unless it is empty or ends in "\" or ":".
std::string WithSeparator(const std::string& folder);
// The folder of a program from its path: its folder without a trailing
// separator unless that is a drive root, followed by "\", so that a
// program in a drive's root gives "C:\\" (two separators).
std::string HostFolderOf(const std::string& programPath);

// A path cut after its last "\", "/" or ":", as the file system reads it:
// the folder keeps its drive ("c:") and its trailing separator so that it
// means what it meant in the path (empty when there is none); the name is
// the rest.
struct PathSplit {
    std::string folder;
    std::string name;
};
PathSplit SplitPath(const std::string& path);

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

} // namespace sys
