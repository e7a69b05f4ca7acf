/*
 * Turns a playlist's text into entries and back while keeping the lines between them.
 * ParseListText attaches each run of directives and blank lines to the entry that follows, and
 * ListFileText writes the parts out in that same order. An entry's text means something only
 * together with its folder, so a list that goes to another folder has its texts worked out anew
 * through FileOf.
 */
#include "list_content.h"

#include "sys/win_path.h"

namespace playlist {

namespace {

bool IsHeaderLine(const std::string& line) {
    return line.starts_with("#EXTM3U");
}

bool IsKeptLine(const std::string& line) {
    return line.empty() || IsDirectiveLine(line);
}

} // namespace

std::string FileOf(const ListEntry& entry) {
    // Without a folder the text is already a full path and needs no resolving.
    return entry.folder ? sys::ResolveEntry(*entry.folder, entry.text) : entry.text;
}

ListContent ParseListText(const std::string& bytes, const std::string& fileName,
                          const std::string& folder) {
    ListContent list;
    const auto shared = std::make_shared<const std::string>(folder);
    list.encoding = EncodingOfText(bytes, fileName);
    std::vector<std::string> kept;
    bool first = true;
    const auto take = [&](const std::string& line) {
        if (first && IsHeaderLine(line)) {
            list.header = line;
        } else if (IsKeptLine(line)) {
            kept.push_back(line);
        } else {
            // The lines gathered so far go with this entry. "#EXTM3U", "#EXTINF:1,x", "a.mp3", ""
            // gives a header, one entry with the EXTINF line kept, and a tail of one blank line.
            list.entries.push_back({line, shared, std::move(kept)});
            kept.clear();
        }
        // Cleared after the first line of whatever kind, so a header is taken only at the very
        // start.
        first = false;
    };
    PlaylistTextDecoder decoder(NulByte::InLine, list.encoding);
    decoder.Feed(bytes.data(), bytes.size(), take);
    decoder.Finish(take);
    list.tail = std::move(kept);
    return list;
}

std::string EntryTextIn(const ListEntry& entry, const std::string& folder) {
    // The text is returned untouched here, since resolving it and shortening it again could spell
    // it differently.
    if (entry.folder && sys::SamePath(*entry.folder, folder)) return entry.text;
    return sys::EntryInFolder(folder, FileOf(entry));
}

std::vector<std::string> EntryTextsIn(const ListContent& list, const std::string& folder) {
    std::vector<std::string> texts;
    texts.reserve(list.entries.size());
    for (const ListEntry& entry : list.entries)
        texts.push_back(EntryTextIn(entry, folder));
    return texts;
}

std::string ListFileText(const ListContent& list, const std::string& fileName) {
    const std::string folder = sys::FullFolderOf(fileName);
    std::vector<std::string> lines;
    if (list.header) lines.push_back(*list.header);
    for (const ListEntry& entry : list.entries) {
        lines.insert(lines.end(), entry.kept.begin(), entry.kept.end());
        lines.push_back(EscapedEntry(EntryTextIn(entry, folder)));
    }
    lines.insert(lines.end(), list.tail.begin(), list.tail.end());
    return PlaylistText(lines, fileName, list.encoding);
}

ListContent ListOfTexts(const std::vector<std::string>& texts, const std::string& folder) {
    ListContent list;
    const auto shared = std::make_shared<const std::string>(folder);
    for (const std::string& text : texts)
        list.entries.push_back({text, shared, {}});
    return list;
}

} // namespace playlist
