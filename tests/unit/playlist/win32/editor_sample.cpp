// The playlist editor shown on the real backend for a few seconds (the
// first argument, in ms; default 4000), with a list handed over and a
// folder of audio files, so that a screenshot can be taken of it
// (take_editor_screenshot.sh). The second argument is the folder to use.
#include "host_dir.h"
#include "playlist_editor.h"

#include "ui/application.h"
#include "ui/file_list_box.h"
#include "ui/list_box.h"
#include "ui/timer.h"
#include "win32/win32_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const int ms = argc > 1 ? std::atoi(argv[1]) : 4000;
    const std::filesystem::path folder = argc > 2 ? argv[2] : "editor_sample";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Intro.mp3", "Ballad.mp3", "Finale.wav", "Bonus.mp2", "notes.txt"})
        std::ofstream(folder / name) << "x";
    std::ofstream(folder / "list.tmp", std::ios::binary)
        << "Intro.mp3\r\nC:\\Music\\Old\\Song.mp3\r\nBallad.mp3\r\nFinale.wav\r\n";
    std::filesystem::current_path(folder);

    ui::Win32Environment env;
    playlist::SetHostDir(std::filesystem::absolute(".").string() + "\\");
    {
        auto* editor = new TPlaylistEditor(nullptr);
        editor->SetPlaylistName("C:\\Music\\best.m3u");
        ui::Timer close(nullptr);
        close.SetInterval(ms);
        int step = 0;
        ui::Timer select(nullptr);
        select.SetInterval(300);
        select.OnTimer = [&](ui::Component&) {
            if (step++ == 0) {
                editor->PlayListBox->SetSelected(2, true);
                editor->FileListBox->SetSelected(0, true);
                editor->UpdateButtons();
                select.SetEnabled(false);
            }
        };
        close.OnTimer = [&](ui::Component&) { editor->Close(); };
        editor->ShowModal();
        ui::Form::Free(editor);
    }
    return 0;
}
