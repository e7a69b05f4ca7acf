#pragma once

#include "sys/file_system.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace sys {

inline constexpr std::size_t kNoReadLimit = std::numeric_limits<std::size_t>::max();

// True for an existing regular file: not a folder, a device or a pipe.
bool FileExists(const std::string& path);
PathKind KindOf(const std::string& path);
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
// The whole content of a regular file, read shared with other readers;
// nullopt when it cannot be opened or read, or holds more than `limit`
// bytes (a file that never ends is not read until memory runs out).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = kNoReadLimit);
// Replaces the file's content by the bytes, or creates it: the bytes go to
// a new file beside it, which replaces the old one only when every byte is
// written and flushed. On any failure the old file stays byte for byte (or
// stays missing) and false is the answer.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace sys
