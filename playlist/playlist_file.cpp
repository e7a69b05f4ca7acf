#include "playlist_file.h"

#include "host_dir.h"
#include "playlist_text.h"

#include "sys/file_stream.h"
#include "sys/files.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace playlist {

bool LoadPlaylistFile(const std::string& fileName, std::vector<std::string>& entries) {
    if (fileName.empty() || !sys::FileExists(fileName)) return false;
    sys::FileStream file(fileName, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
    // No real list is that long: a bigger one is refused before a line of
    // it is taken, and one that grows past it while it is read is cut off
    // with the same error.
    if (static_cast<std::uint64_t>(file.Size()) > kPlaylistSizeLimit)
        throw sys::FileOpenError(fileName);
    std::uint64_t total = 0;
    int appended = 0;
    const auto take = [&](const std::string& line) {
        if (line.empty() || IsDirectiveLine(line)) return;
        // A name cannot hold a NUL byte: such a line names no file.
        if (line.find('\0') == std::string::npos && sys::FileExists(line)) {
            entries.push_back(line);
            ++appended;
        } else {
            ui::Application::Instance().MessageBox(
                ui::ErrorMessageBox(line + " is not a valid Audiofile"));
        }
    };
    PlaylistTextDecoder decoder(NulByte::InLine);
    char chunk[16384];
    while (!decoder.Ended()) {
        const std::size_t got = file.Read(chunk, sizeof chunk);
        if (got == 0) break;
        total += got;
        if (total > kPlaylistSizeLimit) throw sys::FileOpenError(fileName);
        decoder.Feed(chunk, got, take);
    }
    decoder.Finish(take);
    return appended > 0;
}

bool SavePlaylistFile(const std::string& fileName, const std::vector<std::string>& entries) {
    return sys::WriteWholeFile(fileName, PlaylistText(entries));
}

std::string HandOffFileName() {
    return HostDir() + "list.tmp";
}

bool WriteHandOffFile(const std::vector<std::string>& lines) {
    return sys::WriteWholeFile(HandOffFileName(), PlaylistText(lines));
}

std::optional<std::vector<std::string>> ReadHandOffFile() {
    const std::optional<std::string> bytes =
        sys::ReadWholeFile(HandOffFileName(), kPlaylistSizeLimit);
    if (!bytes) return std::nullopt;
    std::vector<std::string> entries;
    for (std::string& line : PlaylistTextLines(*bytes))
        if (!IsDirectiveLine(line)) entries.push_back(std::move(line));
    return entries;
}

} // namespace playlist
