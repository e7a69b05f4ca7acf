// The playlist at 10,000 entries: reading a playlist file whose entries all
// name existing files, and filling the editor's list box from the entries.
// Targets (run_native_bench.sh): each well under 100 ms.
#include "QuavelResources.h"
#include "headless/headless_environment.h"
#include "host_dir.h"
#include "playlist_editor.h"
#include "playlist_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 10000;

// A folder of kEntries empty files and a playlist naming them all, made the
// current folder while it lives.
class Folder {
public:
    Folder()
        : m_path(fs::temp_directory_path() /
                 ("quavel_playlist_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        std::ofstream list(m_path / "list.m3u", std::ios::binary);
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "Track " + std::to_string(i) + ".mp3";
            std::ofstream(m_path / name) << "";
            list << name << "\r\n";
        }
        m_previous = fs::current_path();
        fs::current_path(m_path);
    }
    ~Folder() {
        fs::current_path(m_previous);
        fs::remove_all(m_path);
    }
    std::string Path() const { return m_path.string(); }

private:
    fs::path m_path;
    fs::path m_previous;
};

void BM_LoadPlaylistFile10000Entries(benchmark::State& state) {
    ui::HeadlessEnvironment env;
    Folder folder;
    for (auto _ : state) {
        std::vector<std::string> entries;
        if (!playlist::LoadPlaylistFile("list.m3u", entries) || entries.size() != kEntries)
            state.SkipWithError("the playlist did not read");
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_LoadPlaylistFile10000Entries)->Unit(benchmark::kMillisecond);

void BM_FillPlayListBox10000Rows(benchmark::State& state) {
    ui::HeadlessEnvironment env(resources::QuavelResources());
    Folder folder;
    fs::copy_file("list.m3u", "list.tmp");
    playlist::SetHostDir(folder.Path() + "/");
    auto* editor = new TPlaylistEditor(nullptr);
    editor->SetPlaylistName("noname.m3u");
    editor->Show(); // reads the hand-off file into the entries
    if (editor->Entries().size() != kEntries) state.SkipWithError("the hand-off did not read");
    for (auto _ : state) {
        editor->FillPlayListBox();
        benchmark::DoNotOptimize(editor->PlayListBox->Count());
    }
    ui::Form::Free(editor);
    playlist::SetHostDir("");
}
BENCHMARK(BM_FillPlayListBox10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
