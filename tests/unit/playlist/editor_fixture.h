#pragma once

#include "playlist_editor.h"
#include "playlist_folder.h"
#include "sys/win_path.h"

#include "headless/headless_environment.h"
#include "headless/headless_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// A headless environment with the library's resources, a folder of audio
// files made the current folder (a.mp3, b.mp3, c.wav, d.mp2 and notes.txt,
// with a subfolder "sub"), the host folder "host" inside it for the
// hand-off file, and an editor made on demand.
class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    // Makes the editor and names its playlist, as the player window does.
    TPlaylistEditor& Make(const std::string& playlistName = "noname.m3u");
    // Makes it (unless made) and shows it modelessly.
    TPlaylistEditor& Shown(const std::string& playlistName = "noname.m3u");
    // Shows it modally; the actions run in turn while the loop waits.
    ui::ModalResult RunModal(std::vector<std::function<void()>> actions);
    void WriteHandOff(const std::string& bytes) const { folder.Write("host/list.tmp", bytes); }
    std::string HandOff() const { return folder.Read("host/list.tmp"); }
    void SelectFiles(const std::vector<std::string>& names);
    void SelectRows(const std::vector<int>& rows);
    std::vector<std::string> Rows() const;
    // The entry of a file of the folder added from the file list: its full path.
    std::string Full(const std::string& name) const {
        return sys::NormalPath(folder.Path() + "\\" + name);
    }
    // The texts of the message boxes since the last call.
    std::vector<std::string> TakeMessages();
    ui::Point At(const ui::Control& control, int x, int y) const {
        return ui::HeadlessInput::At(control, {x, y});
    }
    void Advance(unsigned ms) { env.Backend().Advance(ms); }
    ui::HeadlessWindowSystem& Windows() { return env.Backend().Windows(); }

    ui::HeadlessEnvironment env;
    PlaylistFolder folder;
    ui::HeadlessInput input;
    TPlaylistEditor* editor = nullptr;
};

using Lines = std::vector<std::string>;

} // namespace test
