// The hand-off to and from the playlist editor.
#include "window_fixture.h"

#include "headless/headless_files.h"
#include "headless/headless_services.h"
#include "playlist/playlist_editor.h"
#include "quavel_player.h"
#include "sys/files.h"
#include "ui/combo_box.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/resources.h"
#include "ui/screen.h"

#include <filesystem>
#include <functional>

namespace test {
namespace {

class EditorTest : public WindowTest {
protected:
    void SetUp() override {
        if (!ui::LoadFormResource("TPLAYLISTEDITOR"))
            GTEST_SKIP() << "the playlist editor's design is not among the resources";
        Show();
        CurrentDir = "c:\\music\\";
        form->edit1->SetItems({"a.mp3", "b.mp3"});
        form->edit1->SetText("a.mp3");
        PlayListFile = "c:\\lists\\mine.m3u";
        std::filesystem::create_directories(root + "/lists");
    }
    // Opens the editor and closes it with the result; `inside` runs while it shows.
    void RunEditor(ui::ModalResult result, const std::function<void(TPlaylistEditor&)>& inside) {
        env.Backend().QueueIdleAction([this, result, inside] {
            auto* editor = dynamic_cast<TPlaylistEditor*>(ui::Screen::Instance().ActiveForm());
            ASSERT_NE(editor, nullptr);
            inside(*editor);
            if (result == ui::ModalResult::Ok) editor->OKButtonClick(*editor);
            editor->SetModalResult(result);
        });
        decoder.ClearCalls();
        form->SpeedButton4Click(*form);
    }
};

TEST_F(EditorTest, OkHandsTheEditedListBack) {
    std::string seenName, seenHandOff;
    // The renamed list counts as changed: the editor asks whether to save it.
    env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::No);
    RunEditor(ui::ModalResult::Ok, [&](TPlaylistEditor& editor) {
        seenName = editor.PlaylistName();
        seenHandOff = Read("prog\\list.tmp");
        editor.SetPlaylistName("c:\\lists\\new.m3u");
    });
    EXPECT_EQ(seenName, "c:\\lists\\mine.m3u");
    EXPECT_EQ(seenHandOff, "a.mp3\r\nb.mp3\r\n");
    EXPECT_FALSE(sys::FileExists("c:\\prog\\list.tmp"));
    // The entries keep naming the files of c:\music, now from c:\lists.
    EXPECT_EQ(form->edit1->Items(),
              (std::vector<std::string>{"c:\\music\\a.mp3", "c:\\music\\b.mp3"}));
    EXPECT_EQ(PlayListFile, "c:\\lists\\new.m3u");
    EXPECT_TRUE(ListMode);
    EXPECT_EQ(ListCount, 2);
    EXPECT_EQ(ListIndex, 0);
    EXPECT_EQ(form->Label2->Caption(), "1 A.MP3");
    // Every entry is taken from the list's folder.
    EXPECT_EQ(CurrentDir, "c:\\lists\\");
    EXPECT_EQ(sys::CurrentFolder(), "c:\\lists");
    EXPECT_EQ(decoder.Calls().find("Open(\"c:\\music\\a.mp3\",0)"), 0u);
    EXPECT_EQ(decoder.Count("Play"), 0);
    EXPECT_EQ(env.Backend().MessageBoxes().size(), 1u);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    // The editor is gone, and the window's start-up did not run again.
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), form);
    EXPECT_EQ(decoder.Count("Open"), 1);
}

TEST_F(EditorTest, UnnamedListTakesTheProcessFolder) {
    PlayListFile = "noname.m3u";
    RunEditor(ui::ModalResult::Ok, [](TPlaylistEditor&) {});
    EXPECT_EQ(PlayListFile, "noname.m3u");
    EXPECT_EQ(CurrentDir, "c:\\prog\\");
    EXPECT_EQ(sys::CurrentFolder(), "c:\\prog");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EditorTest, CancelChangesNothingAndLeavesTheHandOffFile) {
    RunEditor(ui::ModalResult::Cancel, [](TPlaylistEditor&) {});
    EXPECT_EQ(Read("prog\\list.tmp"), "a.mp3\r\nb.mp3\r\n");
    EXPECT_EQ(PlayListFile, "c:\\lists\\mine.m3u");
    EXPECT_FALSE(ListMode);
    EXPECT_EQ(CurrentDir, "c:\\music\\");
    EXPECT_EQ(decoder.Count("Open"), 0);
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), form);
}

TEST_F(EditorTest, UnreadableHandOffKeepsTheList) {
    // The hand-off file turns into a folder while the editor shows, so that
    // reading it back fails.
    env.Backend().QueueIdleAction([this] {
        auto* editor = dynamic_cast<TPlaylistEditor*>(ui::Screen::Instance().ActiveForm());
        ASSERT_NE(editor, nullptr);
        std::filesystem::remove(root + "/prog/list.tmp");
        std::filesystem::create_directories(root + "/prog/list.tmp");
        editor->SetModalResult(ui::ModalResult::Ok);
    });
    form->SpeedButton4Click(*form);
    EXPECT_EQ(form->edit1->Items(),
              (std::vector<std::string>{"c:\\music\\a.mp3", "c:\\music\\b.mp3"}));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/prog/list.tmp"));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// The editor shows the player's whole list whatever becomes of the hand-off
// file, and a save after OK never writes a list the user has not seen.
TEST_F(EditorTest, AnUnwritableHandOffStillShowsAndSavesTheWholeList) {
    sys::HeadlessFiles& files = env.Services().HostFiles();
    const struct {
        const char* what;
        std::function<void(bool)> fault;
        bool faultStays; // the disk stays full while the list is saved
    } cases[] = {
        {"the program folder is not writable", [&](bool on) { files.FailCreation(on); }, false},
        {"the disk is full",
         [&](bool on) { files.SetWriteBudget(on ? std::optional<std::size_t>(4) : std::nullopt); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string old = "old.mp3\r\nolder.mp3\r\n";
        Put("lists\\mine.m3u", old);
        CurrentDir = "c:\\lists\\";
        form->edit1->SetItems({"a.mp3", "b.mp3", "c.mp3"});
        std::filesystem::remove(root + "/prog/list.tmp");
        c.fault(true);
        std::vector<std::string> shown;
        env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::Yes);
        RunEditor(ui::ModalResult::Ok, [&](TPlaylistEditor& editor) {
            shown = editor.PlayListBox->Items();
            if (!c.faultStays) c.fault(false);
        });
        c.fault(false);
        EXPECT_EQ(shown, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
        EXPECT_EQ(form->edit1->Items(), shown) << "the list comes back whole";
        EXPECT_EQ(Read("lists\\mine.m3u"), c.faultStays ? old : "a.mp3\r\nb.mp3\r\nc.mp3\r\n");
        EXPECT_EQ(TakeErrors(), c.faultStays ? std::vector<std::string>{"Unable to save Playlist!"}
                                             : std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(root + "/lists/mine.m3u.~new"));
    }
}

} // namespace
} // namespace test
