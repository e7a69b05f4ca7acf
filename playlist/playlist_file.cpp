#include "playlist_file.h"

#include "host_dir.h"
#include "playlist_text.h"

#include "sys/existing_files.h"
#include "sys/file_stream.h"
#include "sys/files.h"
#include "sys/text_file_writer.h"
#include "ui/application.h"
#include "ui/message_box.h"

#include <exception>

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
    std::vector<std::string> lines;
    const auto take = [&](const std::string& line) {
        if (!line.empty() && !IsDirectiveLine(line)) lines.push_back(line);
    };
    // The lines are checked together (one listing per folder), those read
    // before a read error included, which then goes up.
    std::exception_ptr failure;
    try {
        PlaylistTextDecoder decoder(NulByte::InLine);
        char chunk[16384];
        while (!decoder.Ended()) {
            const std::size_t got = file.Read(chunk, sizeof chunk);
            if (got == 0) break;
            decoder.Feed(chunk, got, take);
        }
        decoder.Finish(take);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::vector<bool> exist = sys::FilesExist(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A name cannot hold a NUL byte: such a line names no file.
        if (lines[i].find('\0') == std::string::npos && exist[i]) {
            entries.push_back(lines[i]);
            ++appended;
        } else {
            ui::Application::Instance().MessageBox(
                ui::ErrorMessageBox(lines[i] + " is not a valid Audiofile"));
        }
    }
    if (failure) std::rethrow_exception(failure);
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
