#pragma once

#include <optional>
#include <string>

namespace sys {

// True for an existing file that is not a folder.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool DeleteFile(const std::string& path);
// The process's current folder, without a trailing separator unless it is a root.
std::string CurrentFolder();
// Also remembers the folder as its drive's current folder (see DriveFolder).
bool SetCurrentFolder(const std::string& path);
// The current folder of a drive ("d:" or "D:"), as Windows keeps one per
// drive: the process's current folder when it is on that drive, else the
// folder last made current there, else the drive's root ("d:\"). It may no
// longer exist. Empty for anything but a letter and a colon.
std::string DriveFolder(const std::string& drive);
// The short (8.3) form of an existing path where the file system keeps one
// (for names that outside libraries fixed to the ANSI code page cannot
// take); nullopt otherwise.
std::optional<std::string> ShortPathName(const std::string& path);
// The full path of the process's main program (not of a library).
std::string MainModulePath();
// The whole content of a file, read shared with other readers; nullopt when
// the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace sys
