// libFuzzer target: LoadPlaylistFile and the hand-off reader on a file of
// hostile bytes in a folder of their own, on the headless backend. Every
// non-empty line that is not a directive is either appended or reported
// once, in order; the result says whether anything was appended; the
// hand-off reader gives the lines of the text without the directives.
#include "headless/headless_environment.h"
#include "host_dir.h"
#include "playlist_file.h"
#include "playlist_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Setup {
    Setup()
        : folder(fs::temp_directory_path() /
                 ("quavel_playlist_fuzz_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        fs::current_path(folder);
        for (const char* name : {"a.mp3", "b.wav", " c.mp3"})
            std::ofstream(folder / name) << "x";
        fs::create_directories(folder / "sub");
        playlist::SetHostDir(folder.string() + "/");
    }
    ui::HeadlessEnvironment env;
    fs::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(setup.folder / "list.tmp", std::ios::binary | std::ios::trunc) << bytes;

    setup.env.Backend().ClearMessageBoxes();
    std::vector<std::string> entries{"kept"};
    const bool loaded = playlist::LoadPlaylistFile("list.tmp", entries);
    const auto& boxes = setup.env.Backend().MessageBoxes();

    // The editor's reading keeps a NUL byte in its line (only Ctrl-Z ends it).
    std::vector<std::string> candidates;
    const auto take = [&candidates](const std::string& line) {
        if (!line.empty() && !playlist::IsDirectiveLine(line)) candidates.push_back(line);
    };
    playlist::PlaylistTextDecoder decoder(playlist::NulByte::InLine,
                                          playlist::EncodingOfText(bytes, "list.tmp"));
    decoder.Feed(bytes.data(), bytes.size(), take);
    decoder.Finish(take);
    if (entries.empty() || entries[0] != "kept") std::abort();
    if (loaded != (entries.size() > 1)) std::abort();
    if (entries.size() - 1 + boxes.size() != candidates.size()) std::abort();
    std::size_t appended = 1, reported = 0;
    for (const std::string& line : candidates) {
        if (appended < entries.size() && entries[appended] == line)
            ++appended;
        else if (reported < boxes.size() &&
                 boxes[reported].text == line + " is not a valid Audiofile")
            ++reported;
        else
            std::abort();
    }

    const std::optional<std::vector<std::string>> handOff = playlist::ReadHandOffFile();
    if (!handOff) std::abort();
    std::vector<std::string> lines;
    for (const std::string& line : playlist::PlaylistTextLines(bytes, "list.tmp"))
        if (!playlist::IsDirectiveLine(line)) lines.push_back(line);
    if (*handOff != lines) std::abort();
    return 0;
}
