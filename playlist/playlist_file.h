#pragma once

#include <optional>
#include <string>
#include <vector>

namespace playlist {

// Appends to `entries` every line of the playlist file that names an
// existing file that is not a folder (a relative name is looked up in the
// process's current folder). Blank lines and directives ("#...") are skipped
// silently; any other line is reported in the error box as
// "<line> is not a valid Audiofile" and skipped, reading going on after the
// box has closed. Answers true when at least one entry was appended; false
// at once, without a message, for an empty or missing file name.
// A file that cannot be opened or read raises the platform's file error
// (sys::FileOpenError, sys::FileIoError); entries appended before stay.
bool LoadPlaylistFile(const std::string& fileName, std::vector<std::string>& entries);

// Writes the entries to the file, creating it or replacing its content (see
// PlaylistText for the bytes). False for an empty name, a file that cannot
// be created, or at the first write error, after which the file holds the
// lines written before it. An empty list gives an empty file.
bool SavePlaylistFile(const std::string& fileName, const std::vector<std::string>& entries);

// The hand-off file, HostDir() + "list.tmp", through which the player
// window and the editor pass the list both ways.
std::string HandOffFileName();
// Writes the lines (the player window's entries, the editor's rows) with
// the rules of SavePlaylistFile; a failure is only the result.
bool WriteHandOffFile(const std::vector<std::string>& lines);
// The lines of the whole file (see PlaylistTextLines): blank lines give
// empty entries, directives are left out, the named files are not checked.
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadHandOffFile();

} // namespace playlist
