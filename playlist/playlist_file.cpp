#include "playlist_file.h"

#include "host_dir.h"
#include "playlist_text.h"
#include "sys/win_path.h"

#include "sys/exception.h"
#include "sys/existing_files.h"
#include "sys/file_stream.h"
#include "sys/files.h"
#include "ui/application.h"
#include "ui/message_box.h"

#include <exception>

namespace playlist {

namespace {

// The bytes of a list file, read whole.
std::string ReadListBytes(const std::string& fileName) {
    sys::FileStream file(fileName, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
    // No real list is that long: a bigger one is refused before a line of
    // it is taken, and one that grows past it while it is read is cut off
    // with the same error.
    if (static_cast<std::uint64_t>(file.Size()) > kPlaylistSizeLimit)
        throw sys::FileOpenError(fileName);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const std::size_t got = file.Read(chunk, sizeof chunk);
        if (got == 0) break;
        if (bytes.size() + got > kPlaylistSizeLimit) throw sys::FileOpenError(fileName);
        bytes.append(chunk, got);
    }
    return bytes;
}

} // namespace

bool LoadPlaylistContent(const std::string& fileName, ListContent& list) {
    if (fileName.empty() || !sys::FileExists(fileName)) return false;
    const std::string folder = sys::FullFolderOf(fileName);
    ListContent read = ParseListText(ReadListBytes(fileName), fileName, folder);
    // Names relative to the current folder need no joining when that is the
    // list's folder, as the file dialog leaves it.
    const bool fromCurrent = sys::SamePath(sys::FullFolderOf(""), folder);
    const bool wasEmpty = list.entries.empty();
    int appended = 0;
    // The entries are looked up together (one listing per folder).
    std::vector<std::string> paths;
    paths.reserve(read.entries.size());
    for (const ListEntry& entry : read.entries)
        paths.push_back(fromCurrent && !sys::IsFullPath(entry.text) ? entry.text : FileOf(entry));
    const std::vector<bool> exist = sys::FilesExist(paths);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        ListEntry& entry = read.entries[i];
        // A name cannot hold a NUL byte: such a line names no file.
        const bool found = entry.text.find('\0') == std::string::npos && exist[i];
        if (found) {
            entry.kept.insert(entry.kept.begin(), kept.begin(), kept.end());
            kept.clear();
            list.entries.push_back(std::move(entry));
            ++appended;
        } else {
            // The lines kept before a refused entry stay in their place.
            kept.insert(kept.end(), entry.kept.begin(), entry.kept.end());
            ui::Application::Instance().MessageBox(
                ui::ErrorMessageBox(sys::FormatMessage("%s is not a valid Audiofile", entry.text)));
        }
    }
    kept.insert(kept.end(), read.tail.begin(), read.tail.end());
    if (wasEmpty && appended > 0) {
        list.header = read.header;
        list.encoding = read.encoding;
        list.tail = std::move(kept);
    } else if (appended > 0) {
        list.entries[list.entries.size() - static_cast<std::size_t>(appended)].kept.insert(
            list.entries[list.entries.size() - static_cast<std::size_t>(appended)].kept.begin(),
            list.tail.begin(), list.tail.end());
        list.tail = std::move(kept);
    }
    return appended > 0;
}

bool LoadPlaylistFile(const std::string& fileName, std::vector<std::string>& entries) {
    ListContent list;
    const bool appended = LoadPlaylistContent(fileName, list);
    for (const ListEntry& entry : list.entries)
        entries.push_back(entry.text);
    return appended;
}

bool SavePlaylistContent(const std::string& fileName, const ListContent& list) {
    if (fileName.empty()) return false;
    return sys::WriteWholeFile(fileName, ListFileText(list, fileName));
}

bool SavePlaylistFile(const std::string& fileName, const std::vector<std::string>& entries) {
    return sys::WriteWholeFile(fileName, EntriesText(entries, fileName));
}

std::string HandOffFileName() {
    return HostDir() + "list.tmp";
}

bool WriteHandOffFile(const std::vector<std::string>& lines) {
    return sys::WriteWholeFile(HandOffFileName(), EntriesText(lines, HandOffFileName()));
}

namespace {
// The entries of a whole file's text: every line but the directives, and
// but the blank ones unless they are kept as empty entries.
std::vector<std::string> EntryLines(const std::string& bytes, const std::string& fileName,
                                    bool keepBlank) {
    std::vector<std::string> entries;
    for (std::string& line : PlaylistTextLines(bytes, fileName))
        if (!IsDirectiveLine(line) && (keepBlank || !line.empty()))
            entries.push_back(std::move(line));
    return entries;
}
} // namespace

std::optional<std::vector<std::string>> ReadHandOffFile() {
    const std::optional<std::string> bytes =
        sys::ReadWholeFile(HandOffFileName(), kPlaylistSizeLimit);
    if (!bytes) return std::nullopt;
    return EntryLines(*bytes, HandOffFileName(), true);
}

std::vector<std::string> ReadPlaylistEntries(const std::string& fileName) {
    // A device, a pipe, a folder or a file beyond any real list's size is
    // refused at once with the open error.
    const std::optional<std::string> bytes = sys::ReadWholeFile(fileName, kPlaylistSizeLimit);
    if (!bytes) throw sys::FileOpenError(fileName);
    return EntryLines(*bytes, fileName, false);
}

} // namespace playlist
