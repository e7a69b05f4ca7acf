#include "playlist_file.h"

#include "host_dir.h"
#include "playlist_text.h"

#include "sys/exception.h"
#include "sys/file_stream.h"
#include "sys/files.h"
#include "sys/text_file_writer.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace playlist {

namespace {

bool WriteLines(const std::string& fileName, const std::vector<std::string>& lines) {
    if (fileName.empty()) return false;
    sys::TextFileWriter file(fileName);
    if (!file.IsOpen()) return false;
    const PlaylistEncoding encoding = EncodingFor(lines);
    std::string mark = encoding == PlaylistEncoding::Utf8 ? kUtf8ByteOrderMark : "";
    for (const std::string& line : lines) {
        if (!file.WriteLine(mark + EncodedLine(line, encoding))) return false;
        mark.clear();
    }
    file.Close();
    return true;
}

} // namespace

bool LoadPlaylistFile(const std::string& fileName, std::vector<std::string>& entries) {
    if (fileName.empty() || !sys::FileExists(fileName)) return false;
    sys::FileStream file(fileName, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
    int appended = 0;
    const auto take = [&](const std::string& line) {
        if (line.empty() || IsDirectiveLine(line)) return;
        // A name cannot hold a NUL byte: such a line names no file.
        if (line.find('\0') == std::string::npos && sys::FileExists(line)) {
            entries.push_back(line);
            ++appended;
        } else {
            ui::Application::Instance().MessageBox(
                ui::ErrorMessageBox(sys::FormatMessage("%s is not a valid Audiofile", line)));
        }
    };
    PlaylistTextDecoder decoder(NulByte::InLine);
    char chunk[16384];
    while (!decoder.Ended()) {
        const std::size_t got = file.Read(chunk, sizeof chunk);
        if (got == 0) break;
        decoder.Feed(chunk, got, take);
    }
    decoder.Finish(take);
    return appended > 0;
}

bool SavePlaylistFile(const std::string& fileName, const std::vector<std::string>& entries) {
    return WriteLines(fileName, entries);
}

std::string HandOffFileName() {
    return HostDir() + "list.tmp";
}

bool WriteHandOffFile(const std::vector<std::string>& lines) {
    return WriteLines(HandOffFileName(), lines);
}

std::optional<std::vector<std::string>> ReadHandOffFile() {
    const std::optional<std::string> bytes = sys::ReadWholeFile(HandOffFileName());
    if (!bytes) return std::nullopt;
    std::vector<std::string> entries;
    for (std::string& line : PlaylistTextLines(*bytes))
        if (!IsDirectiveLine(line)) entries.push_back(std::move(line));
    return entries;
}

} // namespace playlist
