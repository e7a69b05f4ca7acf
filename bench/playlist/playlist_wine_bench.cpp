// The playlist at 10,000 entries on the win32 backend, real windows and
// files under Wine: LoadPlaylistFile of a playlist whose entries all name
// existing files, and FillPlayListBox into the native list box. Target:
// each under 100 ms. Prints per case the median and the fastest of the runs
// in milliseconds and "ok" or "FAILED"; exits with 1 when a median misses
// its target. No benchmark library exists for the mingw target, so this is
// a small harness of its own.
#include "host_dir.h"
#include "playlist_editor.h"
#include "playlist_file.h"

#include "sys/files.h"
#include "ui/application.h"
#include "ui/list_box.h"
#include "win32/win32_environment.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kEntries = 10000;
constexpr double kTargetMs = 100.0;

std::pair<double, double> Time(const std::function<void()>& run, int runs = 7) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

bool Report(const char* name, std::pair<double, double> t) {
    const bool ok = t.first < kTargetMs;
    std::printf("%-36s median %8.2f ms  fastest %8.2f ms  target < %.0f ms: %s\n", name, t.first,
                t.second, kTargetMs, ok ? "ok" : "FAILED");
    return ok;
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "quavel_playlist_wine_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream list(folder / "list.m3u", std::ios::binary);
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "Track " + std::to_string(i) + ".mp3";
            std::ofstream(folder / name) << "";
            list << name << "\r\n";
        }
    }
    fs::copy_file(folder / "list.m3u", folder / "list.tmp");
    fs::current_path(folder);

    ui::Win32Environment env;
    playlist::SetHostDir(folder.string() + "\\");
    bool ok = true;
    ok &= Report("LoadPlaylistFile, 10000 entries", Time([] {
                     std::vector<std::string> entries;
                     playlist::LoadPlaylistFile("list.m3u", entries);
                     if (entries.size() != kEntries) std::printf("the playlist did not read\n");
                 }));
    // What the file checks alone take of it (no target).
    const auto checks = Time([] {
        for (int i = 0; i < kEntries; ++i)
            sys::FileExists("Track " + std::to_string(i) + ".mp3");
    });
    std::printf("%-36s median %8.2f ms  fastest %8.2f ms\n", "of which 10000 file checks",
                checks.first, checks.second);
    {
        auto* editor = new TPlaylistEditor(nullptr);
        editor->SetPlaylistName("noname.m3u");
        editor->Show();
        ui::Application::Instance().ProcessMessages();
        if (editor->Entries().size() != kEntries) std::printf("the hand-off did not read\n");
        ok &= Report("FillPlayListBox, 10000 rows", Time([editor] {
                         editor->FillPlayListBox();
                         ui::Application::Instance().ProcessMessages();
                     }));
        ui::Form::Free(editor);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
