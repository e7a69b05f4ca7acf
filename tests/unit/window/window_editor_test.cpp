// The hand-off to and from the playlist editor.
#include "window_fixture.h"

#include "headless/headless_files.h"
#include "headless/headless_services.h"
#include "playlist/playlist_editor.h"
#include "quavel_player.h"
#include "sys/files.h"
#include "ui/combo_box.h"
#include "ui/file_dialog_request.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/resources.h"
#include "ui/screen.h"

#include <filesystem>
#include <functional>

namespace test {
namespace {

// Follows the playlist to the editor and back: SpeedButton4Click writes the entries to list.tmp,
// shows the editor modally and, after OK, reads the list back, takes over its name and opens the
// first track. Because that click returns only when the editor has closed, each test queues its
// work beforehand as an idle action that runs inside the editor's loop, mostly through RunEditor.
// SetUp leaves a shown window with two tracks of c:\music and a list name in c:\lists, so that the
// folder of the entries and that of the list differ.
class EditorTest : public WindowTest {
protected:
    void SetUp() override {
        if (!ui::LoadFormResource("TPLAYLISTEDITOR"))
            GTEST_SKIP() << "the playlist editor's design is not among the resources";
        Show();
        state.tracks.OpenList({"a.mp3", "b.mp3"}, "c:\\music\\");
        state.tracks.SetListMode(false);
        form->edit1->SetItems(state.tracks.Entries());
        form->edit1->SetText("a.mp3");
        state.playListFile = "c:\\lists\\mine.m3u";
        std::filesystem::create_directories(root + "/lists");
    }
    // Opens the editor and closes it with the result; `inside` runs while it shows.
    void RunEditor(ui::ModalResult result, const std::function<void(TPlaylistEditor&)>& inside) {
        // This has to be queued before the click, which blocks until the result is set. For OK the
        // button's own handler runs first, as it may ask about saving while the editor still
        // shows; setting the result then ends the loop.
        env.Backend().QueueIdleAction([this, result, inside] {
            auto* editor = dynamic_cast<TPlaylistEditor*>(ui::Screen::Instance().ActiveForm());
            ASSERT_NE(editor, nullptr);
            inside(*editor);
            if (result == ui::ModalResult::Ok) editor->OKButtonClick(*editor);
            editor->SetModalResult(result);
        });
        // Clearing here makes the log begin with what the click causes, so Open can be expected at
        // position 0.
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
        // The hand-off file has to be read while the editor shows, as it is gone after OK.
        seenHandOff = Read("prog\\list.tmp");
        editor.SetPlaylistName("c:\\lists\\new.m3u");
    });
    EXPECT_EQ(seenName, "c:\\lists\\mine.m3u");
    EXPECT_EQ(seenHandOff, "a.mp3\r\nb.mp3\r\n");
    EXPECT_FALSE(sys::FileExists("c:\\prog\\list.tmp"));
    // The entries keep naming the files of c:\music, now from c:\lists.
    EXPECT_EQ(form->edit1->Items(),
              (std::vector<std::string>{"c:\\music\\a.mp3", "c:\\music\\b.mp3"}));
    EXPECT_EQ(state.playListFile, "c:\\lists\\new.m3u");
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_EQ(state.tracks.Count(), 2);
    EXPECT_EQ(state.tracks.Index(), 0);
    // The index counts from 0 and the label from 1, with the file's name in capitals and its
    // folder left out.
    EXPECT_EQ(form->Label2->Caption(), "1 A.MP3");
    // Every entry is taken from the list's folder.
    EXPECT_EQ(state.tracks.Folder(), "c:\\lists\\");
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
    // A name without a folder is taken to lie in the process's folder, c:\prog, and not in
    // c:\music, where the tracks are.
    state.playListFile = "noname.m3u";
    RunEditor(ui::ModalResult::Ok, [](TPlaylistEditor&) {});
    EXPECT_EQ(state.playListFile, "noname.m3u");
    EXPECT_EQ(state.tracks.Folder(), "c:\\prog\\");
    EXPECT_EQ(sys::CurrentFolder(), "c:\\prog");
    // The track of another folder goes on naming its file.
    EXPECT_EQ(decoder.Calls().find("Open(\"c:\\music\\a.mp3\",0)"), 0u);
    EXPECT_EQ(form->Label2->Caption(), "1 A.MP3");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EditorTest, CancelChangesNothingAndLeavesTheHandOffFile) {
    // After Cancel the hand-off file is neither taken over nor removed, so list.tmp stays as it
    // was written and no track is opened.
    RunEditor(ui::ModalResult::Cancel, [](TPlaylistEditor&) {});
    EXPECT_EQ(Read("prog\\list.tmp"), "a.mp3\r\nb.mp3\r\n");
    EXPECT_EQ(state.playListFile, "c:\\lists\\mine.m3u");
    EXPECT_FALSE(state.tracks.ListMode());
    EXPECT_EQ(state.tracks.Folder(), "c:\\music\\");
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
        // Only the result is set, without OKButtonClick, so no save comes between the swap and the
        // reading back.
        editor->SetModalResult(ui::ModalResult::Ok);
    });
    form->SpeedButton4Click(*form);
    // The entries kept are named by full paths, as the list's folder c:\lists is not the tracks'
    // folder c:\music.
    EXPECT_EQ(form->edit1->Items(),
              (std::vector<std::string>{"c:\\music\\a.mp3", "c:\\music\\b.mp3"}));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/prog/list.tmp"));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// The editor shows the player's whole list whatever becomes of the hand-off
// file, and a save after OK never writes a list the user has not seen.
TEST_F(EditorTest, AnUnwritableHandOffStillShowsAndSavesTheWholeList) {
    sys::HeadlessFiles& files = env.Services().HostFiles();
    // Each fault is switched on before the editor opens. A budget of 4 bytes ends inside the first
    // line, since a.mp3 with its line end takes 7, so the hand-off file cannot hold the list.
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
        state.tracks.OpenList({"a.mp3", "b.mp3", "c.mp3"}, "c:\\lists\\");
        form->edit1->SetItems(state.tracks.Entries());
        // A file left by the round before could otherwise stand in for the one that cannot be
        // written.
        std::filesystem::remove(root + "/prog/list.tmp");
        c.fault(true);
        std::vector<std::string> shown;
        env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::Yes);
        RunEditor(ui::ModalResult::Ok, [&](TPlaylistEditor& editor) {
            shown = editor.PlayListBox->Items();
            // This runs after the hand-off was attempted and before OK saves, so in the first case
            // only the hand-off meets the fault.
            if (!c.faultStays) c.fault(false);
        });
        c.fault(false);
        EXPECT_EQ(shown, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
        EXPECT_EQ(form->edit1->Items(), shown) << "the list comes back whole";
        // The old bytes survive a failed save, which is why the list on disk starts out different
        // from the one in the player.
        EXPECT_EQ(Read("lists\\mine.m3u"), c.faultStays ? old : "a.mp3\r\nb.mp3\r\nc.mp3\r\n");
        EXPECT_EQ(TakeErrors(), c.faultStays ? std::vector<std::string>{"Unable to save Playlist!"}
                                             : std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(root + "/lists/mine.m3u.~new"));
    }
}

// Lists made by hand as other players write them go through the editor's
// OK and "Yes" unchanged (line ends aside), and every entry then plays from
// the folder it names.
TEST_F(EditorTest, ListsMadeElsewhereComeBackUnchangedAndPlayEveryEntry) {
    for (const char* track : {"music\\one.mp3", "lists\\sub\\two.mp3", "other\\three.mp3",
                              "lists\\Песня.mp3", "lists\\Ёлка.mp3", "lists\\#hash.mp3"})
        Put(track);
    // Entries without a drive get the list's folder in front, and nothing is simplified:
    // ..\music\one.mp3 plays as c:\lists\..\music\one.mp3, while c:\other\three.mp3 stays as it
    // is. Lines that begin with # are not played, so the file #hash.mp3 is written as .\#hash.mp3.
    const struct {
        const char* what;
        const char* list;
        std::string bytes;
        std::string saved; // empty: byte for byte as it was
        std::vector<std::string> played;
        const char* trackLine;
    } cases[] = {
        {"extended, CR LF, in several folders",
         "lists\\mix.m3u",
         "#EXTM3U\r\n#EXTINF:1,One\r\n..\\music\\one.mp3\r\n\r\n#EXTINF:2,Two\r\nsub\\two.mp3\r\n"
         "# a note\r\nc:\\other\\three.mp3\r\n#EXTINF:3,Hash\r\n.\\#hash.mp3\r\n",
         "",
         {"c:\\lists\\..\\music\\one.mp3", "c:\\lists\\sub\\two.mp3", "c:\\other\\three.mp3",
          "c:\\lists\\.\\#hash.mp3"},
         "1 ONE.MP3"},
        {"line feeds alone",
         "lists\\lf.m3u",
         "sub\\two.mp3\n..\\music\\one.mp3\n",
         "sub\\two.mp3\r\n..\\music\\one.mp3\r\n",
         {"c:\\lists\\sub\\two.mp3", "c:\\lists\\..\\music\\one.mp3"},
         "1 TWO.MP3"},
        {"Windows-1251",
         "lists\\ansi.m3u",
         "\xCF\xE5\xF1\xED\xFF.mp3\r\n",
         "",
         {"c:\\lists\\Песня.mp3"},
         "1 Песня.MP3"},
        {"UTF-8 after a mark",
         "lists\\mark.m3u",
         "\xEF\xBB\xBFЁлка.mp3\r\nПесня.mp3\r\n",
         "",
         {"c:\\lists\\Ёлка.mp3", "c:\\lists\\Песня.mp3"},
         "1 Ёлка.MP3"},
        {"UTF-8 without a mark",
         "lists\\plain.m3u",
         "Песня.mp3\r\nЁлка.mp3\r\n",
         "",
         {"c:\\lists\\Песня.mp3", "c:\\lists\\Ёлка.mp3"},
         "1 Песня.MP3"},
        {"m3u8",
         "lists\\eight.m3u8",
         "Песня.mp3\r\n#EXTINF:1,x\r\nsub\\two.mp3\r\n",
         "",
         {"c:\\lists\\Песня.mp3", "c:\\lists\\sub\\two.mp3"},
         "1 Песня.MP3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = Put(c.list, c.bytes);
        // The answer has to be scripted before the click that asks for it, since the dialog comes
        // up inside that call. The same holds for the "Yes" below.
        env.Backend().Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{list});
        ClickOn(*form->OpenBtn);
        env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::Yes);
        RunEditor(ui::ModalResult::Ok, [](TPlaylistEditor&) {});
        // Comments, blank lines, the mark and the encoding are all part of the comparison. The
        // list with bare line feeds is the one that comes back altered, with CR LF.
        EXPECT_EQ(Read(c.list), c.saved.empty() ? c.bytes : c.saved);
        // Latin letters turn into capitals and Cyrillic ones keep their case, so Песня.mp3 reads
        // Песня.MP3.
        EXPECT_EQ(form->Label2->Caption(), c.trackLine);
        std::vector<std::string> played;
        form->PlayBtnClick(*form);
        // The name is noted before the track is ended; one timer period of 500 then lets the
        // player report the end and the window move on. Ending the last entry leaves "Eof".
        for (std::size_t i = 0; i < c.played.size(); ++i) {
            played.push_back(form->MPlayer->StreamName());
            decoder.EndPlayback();
            Advance(500);
        }
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(form->Label3->Caption(), "Eof");
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace test
