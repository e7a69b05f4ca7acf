// The playlist editor on real windows under Wine: shown modally, a file
// dragged from the file list into the playlist with real mouse messages,
// closed with OK, and the hand-off file read back.
#include "host_dir.h"
#include "playlist_editor.h"
#include "playlist_folder.h"
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/application.h"
#include "ui/button.h"
#include "ui/file_list_box.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "win32/win32_backend.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

class EditorWine : public ::testing::Test {
protected:
    EditorWine() : folder("editor_wine") {
        for (const char* name : {"a.mp3", "b.mp3", "c.wav"})
            folder.Write(name, "x");
        folder.MakeFolder("host");
        playlist::SetHostDir(folder.File("host") + "\\");
        // Message boxes answered "No" and recorded, never shown.
        auto& backend = dynamic_cast<ui::Win32Backend&>(ui::CurrentBackend());
        backend.SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return ui::ModalResult::No;
        });
    }
    ~EditorWine() override {
        playlist::SetHostDir("");
        auto& backend = dynamic_cast<ui::Win32Backend&>(ui::CurrentBackend());
        backend.SetMessageBoxHook([](const ui::MessageBoxRequest& request) {
            return request.buttons.empty() ? ui::ModalResult::Ok : request.buttons.front().result;
        });
    }

    PlaylistFolder folder;
    std::vector<std::string> boxes;
};

TEST_F(EditorWine, TheModulesResourcesReachTheEditor) {
    auto* editor = new TPlaylistEditor(nullptr);
    EXPECT_EQ(editor->NoteGlyph().Width(), 14);
    EXPECT_EQ(editor->NoteGlyph().Height(), 14);
    EXPECT_EQ(editor->MarkerIcon().Width(), 32);
    EXPECT_EQ(editor->GetIcon().Width(), 16);
    for (ui::CursorId number : {1, 2, 3}) {
        const ui::Cursor* cursor = ui::Screen::Instance().CursorImage(number);
        ASSERT_NE(cursor, nullptr) << number;
        EXPECT_EQ(cursor->Width(), 32) << number;
        EXPECT_EQ(cursor->HotSpot(), ui::Point{}) << number;
    }
    EXPECT_EQ(editor->PlayListBox->ItemHeight(), 16);
    ui::Form::Free(editor);
}

TEST_F(EditorWine, AFileDraggedIntoThePlaylistReachesTheHandOffFileAtOk) {
    folder.Write("host/list.tmp", "x.mp3\r\ny.mp3\r\n");
    auto* editor = new TPlaylistEditor(nullptr);
    editor->SetPlaylistName("noname.m3u");
    bool wasModal = false, sawFiles = false, dropped = false;
    std::vector<std::string> rowsAfterDrop;
    ui::Timer script(nullptr);
    script.SetInterval(50);
    script.OnTimer = [&](ui::Component&) {
        if (!editor->Visible()) return;
        script.SetEnabled(false);
        wasModal = editor->Modal();
        Pump(100);
        sawFiles = editor->FileListBox->Count() == 3;
        // Press on b.mp3 (the second row), drag it onto the playlist's
        // second row, release.
        const POINT from = ScreenPoint(*editor->FileListBox, 30, 16 + 8);
        const POINT to = ScreenPoint(*editor->PlayListBox, 40, 16 + 8);
        RealMouse mouse;
        mouse.Drag(from, to, 10);
        dropped = GetCapture() == nullptr;
        rowsAfterDrop = editor->PlayListBox->Items();
        // OK with the mouse.
        const POINT ok = ScreenPoint(*editor->OKButton, 10, 8);
        mouse.Click(ok);
    };
    const ui::ModalResult result = editor->ShowModal();
    EXPECT_EQ(result, ui::ModalResult::Ok);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(sawFiles);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(rowsAfterDrop, (std::vector<std::string>{"x.mp3", "b.mp3", "y.mp3"}));
    EXPECT_EQ(folder.Read("host/list.tmp"), "x.mp3\r\nb.mp3\r\ny.mp3\r\n");
    // The list changed, so the question came; "No" saved nothing.
    EXPECT_EQ(boxes, std::vector<std::string>{"Save Changes to the PlayList ?"});
    EXPECT_FALSE(folder.Exists("noname.m3u"));
    editor->Hide();
    ui::Form::Free(editor);
}

} // namespace
} // namespace test
