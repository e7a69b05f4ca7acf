// The editor's File menu with its dialogs answered, cancelled and failing.
#include "editor_fixture.h"

#include "sys/file_stream.h"
#include "ui/file_dialog.h"
#include "ui/glyph_button.h"
#include "ui/main_menu.h"

namespace test {
namespace {

// Drives the File menu items by component name. A test scripts the dialog's outcome first and then
// clicks, since the dialog runs inside the click; message boxes and dialog requests are read back
// afterwards.
class EditorCommandsTest : public EditorTest {
protected:
    EditorCommandsTest() {
        folder.Write("sub/e.mp3", "x");
        folder.Write("sub/f.mp3", "x");
    }
    // Shows the editor with the rows A and B from the hand-off file.
    TPlaylistEditor& ShownAB(const std::string& name = "noname.m3u") {
        // Written before the form is shown because showing it reads the rows. A and B name no
        // existing files, yet they arrive as rows without a message: the hand-off is not checked
        // the way an opened or appended playlist is.
        WriteHandOff("A\r\nB\r\n");
        return Shown(name);
    }
    // Queues the answer, so it must come before the click that opens the dialog. A name without an
    // extension comes back with the default one: "fresh" ends up as "fresh.m3u".
    void Answer(const std::string& fileName) {
        Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{fileName});
    }
    void Cancel() { Windows().ScriptFileDialogAnswer(std::nullopt); }
    void Click(const char* item) {
        auto* menuItem = dynamic_cast<ui::MenuItem*>(editor->FindComponent(item));
        // The cast yields null both for a missing component and for one that is not a menu item.
        // ASSERT_NE leaves only this helper, so after a failure the test itself runs on without
        // the click.
        ASSERT_NE(menuItem, nullptr) << item;
        menuItem->Click();
    }
    const ui::FileDialogRequest& LastDialog() { return Windows().FileDialogs().back(); }
};

TEST_F(EditorCommandsTest, NewEmptiesTheListUnderTheChosenName) {
    TPlaylistEditor& e = ShownAB();
    Answer(folder.File("fresh"));
    Click("NewPlaylist1");
    EXPECT_EQ(LastDialog().kind, ui::FileDialogKind::Save);
    EXPECT_TRUE(e.Entries().empty());
    EXPECT_EQ(e.PlayListBox->Count(), 0);
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.PlaylistName(), folder.File("fresh.m3u"));
    EXPECT_EQ(e.Caption(), "Playlist Editor - " + folder.File("fresh.m3u"));
    EXPECT_FALSE(folder.Exists("fresh.m3u"));
}

TEST_F(EditorCommandsTest, AfterItsErrorBoxTheEditorTakesEscAndEnterAgain) {
    folder.Write("bad.m3u", "");
    struct Case {
        std::uint16_t key;
        ui::ModalResult result;
    };
    for (Case c : {Case{ui::keys::Escape, ui::ModalResult::Cancel},
                   Case{ui::keys::Return, ui::ModalResult::Ok}}) {
        WriteHandOff("A\r\n");
        Make("noname.m3u");
        // ShowModal blocks, so the steps are queued and run from inside its loop. The failed open
        // therefore raises its error box while the editor is modal, and the key that follows must
        // still reach the editor.
        const ui::ModalResult result = RunModal({[&] {
            Answer(folder.File("missing.m3u"));
            Click("OpenPlaylist1");
            input.Key(c.key);
            // Ends the loop when the key went nowhere.
            if (editor->GetModalResult() == ui::ModalResult::None)
                editor->SetModalResult(ui::ModalResult::Abort);
        }});
        EXPECT_EQ(result, c.result) << c.key;
        EXPECT_EQ(TakeMessages(), Lines{"Unable to load Playlist!"});
        // Each round needs a new editor. The pointer is cleared as well because the fixture's
        // destructor frees whatever it still holds, which would be a second free.
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorCommandsTest, ALongLineThatNamesNoFileIsReportedByItsStartAndEnd) {
    const std::string line = std::string(200, 'a') + std::string(200, 'z');
    folder.Write("long.m3u", line + "\r\n");
    ShownAB("x.m3u");
    Answer(folder.File("long.m3u"));
    Click("AppendPlaylist1");
    // The 400-character line is cut to its first 48 characters, three dots and its last 49, which
    // makes 100. With no valid entry left, the append then adds its own failure message.
    EXPECT_EQ(TakeMessages(), (Lines{std::string(48, 'a') + "..." + std::string(49, 'z') +
                                         " is not a valid Audiofile",
                                     "Unable to append Playlist!"}));
}

TEST_F(EditorCommandsTest, ACancelledDialogChangesNothing) {
    for (const char* item :
         {"NewPlaylist1", "OpenPlaylist1", "SavePlaylistAs1", "AppendPlaylist1"}) {
        // A new editor per item keeps a change made by one command from reaching the next. Under
        // noname.m3u the handed-over rows start unmodified, so the flag check below means
        // something.
        TPlaylistEditor& e = ShownAB();
        Cancel();
        Click(item);
        EXPECT_EQ(e.Entries(), (Lines{"A", "B"})) << item;
        EXPECT_EQ(Rows(), (Lines{"A", "B"})) << item;
        EXPECT_FALSE(e.Modified()) << item;
        EXPECT_EQ(e.PlaylistName(), "noname.m3u") << item;
        EXPECT_TRUE(TakeMessages().empty()) << item;
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorCommandsTest, OpenReplacesTheListFromTheChosenFolder) {
    // Four lines, three outcomes: the two existing files are kept, the blank line is dropped
    // silently, and the missing path is dropped with a message. The dropped entry does not stop
    // the open from taking the new name.
    folder.Write("sub/list.m3u", "e.mp3\r\n\r\nC:\\gone\\x.mp3\r\nf.mp3\r\n");
    TPlaylistEditor& e = ShownAB("x.m3u");
    Answer(folder.File("sub/list.m3u"));
    Click("OpenPlaylist1");
    const ui::FileDialogRequest& dialog = LastDialog();
    EXPECT_EQ(dialog.kind, ui::FileDialogKind::Open);
    EXPECT_EQ(dialog.filter, "Playlist Files (*.m3u)|*.m3u|Playlist Files UTF-8 (*.m3u8)|*.m3u8");
    EXPECT_EQ(dialog.defaultExtension, "m3u");
    EXPECT_TRUE(dialog.Has(ui::FileDialogOption::FileMustExist));
    // The dialog made the playlist's folder current, so its names are found.
    EXPECT_EQ(e.Entries(), (Lines{"e.mp3", "f.mp3"}));
    EXPECT_EQ(Rows(), (Lines{"e.mp3", "f.mp3"}));
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(e.PlaylistName(), folder.File("sub/list.m3u"));
    EXPECT_EQ(TakeMessages(), Lines{"C:\\gone\\x.mp3 is not a valid Audiofile"});
}

TEST_F(EditorCommandsTest, OpenOfAListWithoutFilesLeavesItEmpty) {
    folder.Write("bad.m3u", "x.mp3\r\ny.mp3\r\n");
    TPlaylistEditor& e = ShownAB("x.m3u");
    e.ClearButtonClick(e);
    e.FormShow(e);
    const bool modified = e.Modified();
    Answer(folder.File("bad.m3u"));
    Click("OpenPlaylist1");
    EXPECT_EQ(TakeMessages(),
              (Lines{"x.mp3 is not a valid Audiofile", "y.mp3 is not a valid Audiofile",
                     "Unable to load Playlist!"}));
    EXPECT_TRUE(e.Entries().empty());
    EXPECT_EQ(e.PlayListBox->Count(), 0);
    EXPECT_EQ(e.PlaylistName(), "x.m3u");
    EXPECT_EQ(e.Modified(), modified);
}

TEST_F(EditorCommandsTest, AnUnreadablePlaylistGoesToTheErrorBoxWithRowsMatchingEntries) {
    folder.Write("locked.m3u", "a.mp3\r\n");
    // Held until the test ends, so both commands meet a sharing failure when they open the file.
    sys::FileStream lock(folder.File("locked.m3u"), sys::FileMode::OpenReadWrite,
                         sys::FileShare::Exclusive);
    for (const char* item : {"OpenPlaylist1", "AppendPlaylist1"}) {
        TPlaylistEditor& e = ShownAB();
        Answer(folder.File("locked.m3u"));
        Click(item);
        const Lines messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << item;
        EXPECT_NE(messages[0].find("Не могу открыть файл"), std::string::npos) << messages[0];
        // Rows are compared with the entries and not with A and B: what matters is that the box
        // and the list behind it agree after the failure.
        EXPECT_EQ(Rows(), e.Entries()) << item;
        EXPECT_EQ(e.PlaylistName(), "noname.m3u");
        EXPECT_FALSE(e.Modified());
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorCommandsTest, SaveWritesUnderTheNameAndClearsModified) {
    TPlaylistEditor& e = ShownAB(folder.File("kept.m3u"));
    // Under this name the list is modified as soon as it is shown, unlike under noname.m3u;
    // without that, the later check that saving clears the flag would prove nothing.
    ASSERT_TRUE(e.Modified());
    Click("SavePlaylist1");
    EXPECT_EQ(folder.Read("kept.m3u"), "A\r\nB\r\n");
    EXPECT_FALSE(e.Modified());
    EXPECT_TRUE(Windows().FileDialogs().empty());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(EditorCommandsTest, SaveOfAnUnnamedListWritesNonameInTheCurrentFolder) {
    TPlaylistEditor& e = ShownAB();
    e.ClearButtonClick(e);
    Click("SavePlaylist1");
    EXPECT_EQ(folder.Read("noname.m3u"), "");
    EXPECT_FALSE(e.Modified());
}

TEST_F(EditorCommandsTest, SaveFailuresAreReportedAndKeepModified) {
    for (const std::string& name : {folder.File("missing/x.m3u"), std::string()}) {
        TPlaylistEditor& e = ShownAB();
        e.SetPlaylistName(name);
        e.ClearButtonClick(e);
        Click("SavePlaylist1");
        EXPECT_EQ(TakeMessages(), Lines{"Unable to save Playlist!"}) << name;
        EXPECT_TRUE(e.Modified());
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorCommandsTest, SaveAsOffersTheNameAndTakesTheChosenOne) {
    // The name is split after its last backslash: the second case gives the folder C:\Lists\Rock\,
    // backslash kept, and the file best.m3u. A bare name gives an empty folder.
    const struct {
        std::string name, initialFolder, fileName;
    } cases[] = {
        {"noname.m3u", "", "noname.m3u"},
        {"C:\\Lists\\Rock\\best.m3u", "C:\\Lists\\Rock\\", "best.m3u"},
    };
    for (const auto& c : cases) {
        TPlaylistEditor& e = ShownAB(c.name);
        Answer(folder.File("typed"));
        Click("SavePlaylistAs1");
        EXPECT_EQ(LastDialog().kind, ui::FileDialogKind::Save);
        EXPECT_EQ(LastDialog().initialFolder, c.initialFolder);
        EXPECT_EQ(LastDialog().fileName, c.fileName);
        EXPECT_TRUE(LastDialog().Has(ui::FileDialogOption::OverwritePrompt));
        EXPECT_EQ(folder.Read("typed.m3u"), "A\r\nB\r\n");
        EXPECT_EQ(e.PlaylistName(), folder.File("typed.m3u"));
        EXPECT_EQ(e.Caption(), "Playlist Editor - " + folder.File("typed.m3u"));
        EXPECT_FALSE(e.Modified());
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

// An entry read from a list is written back as it was into a list in the
// same folder; elsewhere, and for a file added from the file list, an entry
// beneath the list's folder is relative to it and any other a full path.
TEST_F(EditorCommandsTest, SavingNamesEveryFileFromTheListsFolder) {
    folder.Write("sub/list.m3u", "#EXTM3U\r\n#EXTINF:1,E\r\ne.mp3\r\n#end\r\n");
    TPlaylistEditor& e = ShownAB();
    Answer(folder.File("sub/list.m3u"));
    Click("OpenPlaylist1");
    // The file list still shows the test's folder although the dialog moved the current folder to
    // "sub", so a.mp3 can be picked here.
    SelectFiles({"a.mp3"});
    e.AddButtonClick(*e.AddButton);
    Click("SavePlaylist1");
    // a.mp3 lies above "sub" and is written as a full path, while e.mp3 keeps its text. The new
    // entry goes after the last entry but before the trailing "#end" line, which belongs to no
    // file.
    EXPECT_EQ(folder.Read("sub/list.m3u"),
              "#EXTM3U\r\n#EXTINF:1,E\r\ne.mp3\r\n" + Full("a.mp3") + "\r\n#end\r\n");
    Answer(folder.File("top"));
    Click("SavePlaylistAs1");
    // One folder up, the same entries change form: e.mp3 is now sub\e.mp3, and the full path
    // shortens to a.mp3.
    EXPECT_EQ(folder.Read("top.m3u"), "#EXTM3U\r\n#EXTINF:1,E\r\nsub\\e.mp3\r\na.mp3\r\n#end\r\n");
    // What the player window gets back is named from the list's folder too.
    EXPECT_EQ(e.HandBack(), (Lines{"sub\\e.mp3", "a.mp3"}));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(EditorCommandsTest, SavingKeepsTheEncodingAndWritesM3u8AsUtf8) {
    WriteHandOff("\xCF\xE5\xF1\xED\xFF.mp3\r\n");
    Shown();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"eight.m3u8", "Песня.mp3\r\n"}, {"ansi.m3u", "\xCF\xE5\xF1\xED\xFF.mp3\r\n"}};
    // The order matters: the .m3u8 save comes first, and the .m3u save after it must still give
    // the original bytes, so writing UTF-8 once must not change the encoding the list remembers.
    for (const auto& c : cases) {
        Answer(folder.File(c.name));
        Click("SavePlaylistAs1");
        EXPECT_EQ(folder.Read(c.name), c.bytes) << c.name;
    }
    // A list read as UTF-8 without a mark is saved so.
    folder.Write("sub/e.m3u", "e.mp3\r\n#EXTINF:1,Ёлка\r\nf.mp3\r\n");
    // Only the #EXTINF line holds text beyond ASCII, so the encoding cannot be told from the file
    // names alone.
    Answer(folder.File("sub/e.m3u"));
    Click("OpenPlaylist1");
    Click("SavePlaylist1");
    EXPECT_EQ(folder.Read("sub/e.m3u"), "e.mp3\r\n#EXTINF:1,Ёлка\r\nf.mp3\r\n");
}

TEST_F(EditorCommandsTest, SaveAsFailureKeepsTheName) {
    TPlaylistEditor& e = ShownAB("x.m3u");
    Answer(folder.File("sub"));
    // The answer "sub" gets the default extension, and a folder already called sub.m3u makes
    // creating that file fail. The editor may take the new name only after a successful write.
    folder.MakeFolder("sub.m3u");
    Click("SavePlaylistAs1");
    EXPECT_EQ(TakeMessages(), Lines{"Unable to save Playlist!"});
    EXPECT_EQ(e.PlaylistName(), "x.m3u");
    EXPECT_TRUE(e.Modified());
}

TEST_F(EditorCommandsTest, AppendAddsTheValidEntriesAtTheEnd) {
    folder.Write("more.m3u", "a.mp3\r\nnone.mp3\r\nb.mp3\r\n");
    TPlaylistEditor& e = ShownAB();
    for (int time = 0; time < 2; ++time) {
        Answer(folder.File("more.m3u"));
        Click("AppendPlaylist1");
    }
    EXPECT_EQ(e.Entries(), (Lines{"A", "B", "a.mp3", "b.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(Rows(), e.Entries());
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.PlaylistName(), "noname.m3u");
    EXPECT_EQ(TakeMessages(),
              (Lines{"none.mp3 is not a valid Audiofile", "none.mp3 is not a valid Audiofile"}));
}

TEST_F(EditorCommandsTest, AppendOfNothingValidIsReported) {
    // A blank line and a comment name no file, so there is no message per entry, just the final
    // one.
    folder.Write("bad.m3u", "\r\n#EXTM3U\r\n");
    TPlaylistEditor& e = ShownAB();
    Answer(folder.File("bad.m3u"));
    Click("AppendPlaylist1");
    EXPECT_EQ(TakeMessages(), Lines{"Unable to append Playlist!"});
    EXPECT_EQ(e.Entries(), (Lines{"A", "B"}));
    EXPECT_FALSE(e.Modified());
}

} // namespace
} // namespace test
