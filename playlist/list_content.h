#pragma once

#include "playlist_text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playlist {

// One entry of a list as the editor keeps it: the file it names from the
// moment it enters until it is handed on or saved.
struct ListEntry {
    // The entry as its list names it, or the full path of a file added
    // from a folder.
    std::string text;
    // The full folder (ending in "\") of the list it was read from, shared
    // by the entries of one list; none for a file added from a folder.
    std::shared_ptr<const std::string> folder;
    // The directives ("#EXTINF:...") and blank lines that stood before it.
    std::vector<std::string> kept;
};

// The full path of the file an entry names.
std::string FileOf(const ListEntry& entry);

// A list with what its file holds besides the entries, so that a list
// opened and saved unchanged is the same text.
struct ListContent {
    std::vector<ListEntry> entries;
    // The "#EXTM3U" line that starts an extended list.
    std::optional<std::string> header;
    // Directives and blank lines after the last entry.
    std::vector<std::string> tail;
    PlaylistEncoding encoding = PlaylistEncoding::Ansi;
};

// The list a file's text holds, its entries taken from `folder` (full,
// ending in "\"); every line but directives and blank ones is an entry,
// none is checked. Lines end as PlaylistTextLines says, but only Ctrl-Z
// ends the text.
ListContent ParseListText(const std::string& bytes, const std::string& fileName,
                          const std::string& folder);
// How the entry names its file in a list in `folder`: as it was read when
// it was read from a list there, else relative to the folder when the file
// lies beneath it, else by its full path.
std::string EntryTextIn(const ListEntry& entry, const std::string& folder);
// The entries of the list as a list in `folder` names them.
std::vector<std::string> EntryTextsIn(const ListContent& list, const std::string& folder);
// The whole text of the list saved as `fileName`: its header, each entry
// after the lines kept before it, the tail, written by PlaylistText in the
// encoding the list was read in.
std::string ListFileText(const ListContent& list, const std::string& fileName);
// Entries for the texts of a list in `folder`, with nothing kept beside them.
ListContent ListOfTexts(const std::vector<std::string>& texts, const std::string& folder);

} // namespace playlist
