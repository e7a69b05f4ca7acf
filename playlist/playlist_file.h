#pragma once

#include "list_content.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playlist {

// The most bytes a playlist or hand-off file may hold, far beyond any real
// list; a file that is longer (or never ends) gives the open error.
inline constexpr std::uint64_t kPlaylistSizeLimit = 64ull * 1024 * 1024;

// Appends to the list every line of the playlist file that names an
// existing regular file (a relative name is looked up in the list's own
// folder), keeping the file's directives and blank lines beside the entries
// (skipped silently); a list that was empty takes the file's header and
// encoding. Any other line is reported in the error box as
// "<line> is not a valid Audiofile" and skipped, reading going on after the
// box has closed. Only Ctrl-Z ends the text; a NUL byte stays in its line,
// which then names no file. Answers true when at least one entry was
// appended; false at once, without a message, for an empty name or one
// that names no regular file (missing, a folder, a device, a pipe).
// A file that cannot be opened or read, or is beyond kPlaylistSizeLimit,
// raises the platform's file error (sys::FileOpenError, sys::FileIoError)
// before anything is appended.
bool LoadPlaylistContent(const std::string& fileName, ListContent& list);
// The same, appending the entries' texts alone.
bool LoadPlaylistFile(const std::string& fileName, std::vector<std::string>& entries);

// Writes the entries to the file, creating it or replacing its content (see
// EntriesText for the bytes). The file is replaced only when the whole new
// text is written: false for an empty name, a file that cannot be created
// or at any write error, and the old file then stays as it was. An empty
// list gives an empty file.
bool SavePlaylistFile(const std::string& fileName, const std::vector<std::string>& entries);
// The same for a list with all it keeps (see ListFileText): an entry lying
// beneath the file's folder is written relative to it, any other by its full
// path, and one read from a list in that folder as it was read.
bool SavePlaylistContent(const std::string& fileName, const ListContent& list);

// The hand-off file, HostDir() + "list.tmp", through which the player
// window and the editor pass the list both ways.
std::string HandOffFileName();
// Writes the lines (the entries of the player window or of the editor) with
// the rules of SavePlaylistFile; a failure is only the result. The player
// window and the editor hand the list over in memory as well.
bool WriteHandOffFile(const std::vector<std::string>& lines);
// The lines of the whole file (see PlaylistTextLines): blank lines give
// empty entries, directives are left out, the named files are not checked.
// nullopt when the file cannot be read or is beyond kPlaylistSizeLimit.
std::optional<std::vector<std::string>> ReadHandOffFile();

// The entries of a whole playlist file as the player window plays them:
// blank lines and directives left out, the named files not checked. Raises
// sys::FileOpenError when the file cannot be read, is not a regular file or
// is beyond kPlaylistSizeLimit.
std::vector<std::string> ReadPlaylistEntries(const std::string& fileName);

} // namespace playlist
