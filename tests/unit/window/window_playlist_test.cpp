// What the window plays and in which order: start-up with a file or a list,
// the autostart, the Open button, the list's advance and its end.
#include "window_fixture.h"

#include "playlist/playlist_file.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

#include <sys/stat.h>

#include <filesystem>

namespace test {
namespace {

// Adds to the window fixture what the playing-order tests share: saved start settings, answers for
// the open dialog, the end of a track, and the list of paths the decoder was asked to open. Most
// checks compare that list and the number of Play calls with what the display shows.
class PlaylistTest : public WindowTest {
protected:
    // Writes the settings the window reads at start-up, so it has to run before Show. withList
    // chooses between the two saved names: 1 in start_list makes the window start from play_list,
    // 0 from start_file.
    void SaveStart(const std::string& file, const std::string& list, bool withList) {
        SetDword("Left", 100);
        SetDword("Top", 100);
        SetString("start_file", file);
        SetString("play_list", list);
        SetDword("start_vol", 0x80008000u);
        SetDword("start_list", withList ? 1 : 0);
    }
    // Call it before the click on Open, because the dialog takes its answer from here instead of
    // waiting for a user.
    void Answer(const std::string& path) {
        env.Backend().Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{path});
    }
    // The decoder ends the track that plays; the next poll sees it.
    void EndTrack() {
        decoder.EndPlayback();
        Advance(500);
    }
    // Picks the paths out of the decoder's text log of calls, in call order and with repeats, so
    // it shows reopened tracks too.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        std::string calls = decoder.Calls();
        for (std::size_t at = calls.find("Open(\""); at != std::string::npos;
             at = calls.find("Open(\"", at + 1)) {
            // The text searched for is six characters long, so at + 6 is the first character of
            // the path. For Open("c:\a.mp3") the slice up to the next quote is c:\a.mp3.
            std::size_t end = calls.find('"', at + 6);
            names.push_back(calls.substr(at + 6, end - at - 6));
        }
        return names;
    }
};

TEST_F(PlaylistTest, StartWithTheSavedFile) {
    const std::string song = Put("music\\Song.mp3");
    SaveStart(song, "", false);
    Show();
    // The list box shows the upper-cased name, while the decoder is given the path as it was
    // saved.
    EXPECT_EQ(form->edit1->Items(), std::vector<std::string>{"SONG.MP3"});
    EXPECT_EQ(form->edit1->Text(), "SONG.MP3");
    EXPECT_EQ(state.tracks.Folder(), "c:\\music\\");
    EXPECT_EQ(form->Label2->Caption(), "1 SONG.MP3");
    EXPECT_EQ(state.tracks.Index(), 0);
    EXPECT_FALSE(state.tracks.ListMode());
    EXPECT_EQ(Opened(), std::vector<std::string>{"c:\\music\\Song.mp3"});
    // Showing the window opens the track but does not play it; playing waits for the autostart
    // timer.
    EXPECT_EQ(decoder.Count("Play"), 0);
    EXPECT_TRUE(form->PlayBtn->Enabled());
}

TEST_F(PlaylistTest, StartWithAFileAfterAListPlaysTheFileAlone) {
    // An earlier window of the library left list mode on, with a list of three.
    state.tracks.OpenList({"a.mp3", "b.mp3", "c.mp3"}, "c:\\music\\");
    const std::string song = Put("music\\Song.mp3");
    SaveStart(song, "", false);
    Show();
    Advance(600);
    EXPECT_FALSE(state.tracks.ListMode());
    EndTrack();
    // One open comes from showing the window and one from the autostart. A third would mean that
    // the end of the track had moved on to an entry of the old list.
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(form->Label2->Caption(), "1 SONG.MP3");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PlaylistTest, StartWithToggleIsSavedAsStartList) {
    Show();
    const std::pair<bool, std::uint32_t> presses[] = {{true, 1}, {false, 0}, {true, 1}};
    for (const auto& [down, saved] : presses) {
        ClickOn(*form->SpeedButton3);
        EXPECT_EQ(form->SpeedButton3->Down(), down);
        EXPECT_EQ(state.startWithList, down);
        // The click changes the shared state only; the registry value is compared after an
        // explicit save.
        form->SaveSettings();
        EXPECT_EQ(Value("start_list"), sys::RegistryValue::Dword(saved));
    }
}

TEST_F(PlaylistTest, AutostartPlaysAfter600Milliseconds) {
    const std::string song = Put("music\\Song.mp3");
    SaveStart(song, "", false);
    Show();
    // Stops one millisecond short of the delay, so that the next single millisecond has to be the
    // one that starts the track.
    Advance(599);
    EXPECT_EQ(decoder.Count("Play"), 0);
    Advance(1);
    EXPECT_EQ(decoder.Count("Play"), 1);
    // The autostart opens the track again before playing it, hence two opens for one Play.
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_TRUE(form->Image1->Visible());
    // The timer switched itself off after firing. If it kept running, these 5000 ms would bring
    // more Play calls.
    Advance(5000);
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(decoder.Count("Restart"), 0);
}

// Covers an empty setting, a saved file that does not exist and a list whose first entry does not
// exist. The second entry, there.mp3, does exist, which shows that start-up does not search the
// list for something playable.
TEST_F(PlaylistTest, NoStartFileOpensNothing) {
    // A list whose first entry names no file leaves StartFile naming it.
    Put("lists\\gone.m3u", "gone.mp3\r\nthere.mp3\r\n");
    Put("lists\\there.mp3");
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"c:\\music\\gone.mp3", false}, {"c:\\lists\\gone.m3u", true}};
    for (const auto& [file, withList] : cases) {
        SCOPED_TRACE(file);
        SaveStart(withList ? "" : file, withList ? file : "", withList);
        Show();
        // Runs past the 600 ms autostart, so the timer too has had its chance to open something.
        Advance(700);
        EXPECT_EQ(decoder.Count("Open"), 0);
        EXPECT_EQ(form->Label2->Caption(), "NO FILE");
        Destroy();
    }
}

TEST_F(PlaylistTest, StartWithTheSavedList) {
    Put("lists\\one.mp3");
    Put("lists\\two.mp3");
    // Blank and comment lines name no track.
    Put("lists\\a.m3u", "#EXTM3U\r\n\r\n#EXTINF:1,One\r\none.mp3\r\ntwo.mp3\r\n");
    // The saved file is a missing one on purpose: with start_list set it must be ignored and
    // StartFile replaced by the first entry of the list.
    SaveStart("c:\\music\\gone.mp3", "c:\\lists\\a.m3u", true);
    Show();
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_TRUE(form->SpeedButton3->Down());
    EXPECT_EQ(form->edit1->Items(), (std::vector<std::string>{"one.mp3", "two.mp3"}));
    EXPECT_EQ(state.tracks.Folder(), "c:\\lists\\");
    EXPECT_EQ(form->StartFile, "c:\\lists\\one.mp3");
    EXPECT_EQ(state.tracks.Count(), 2);
    EXPECT_EQ(form->Label2->Caption(), "1 ONE.MP3");
    // Checked before the clock moves, since the autostart opens the track a second time.
    EXPECT_EQ(Opened(), std::vector<std::string>{"c:\\lists\\one.mp3"});
    Advance(600);
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(form->Label2->Caption(), "1 ONE.MP3");
}

TEST_F(PlaylistTest, UnreadableSavedListIsReported) {
    SaveStart("", "noname.m3u", true);
    Show();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть файл noname.m3u."});
    // List mode follows the setting and stays on although the list could not be read.
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_EQ(form->Label2->Caption(), "NO FILE");
}

TEST_F(PlaylistTest, AnUnreadableListWithAVeryLongNameIsReportedByItsStartAndEnd) {
    const std::string list = "c:\\" + std::string(100000, 'L') + ".m3u";
    SaveStart("", list, true);
    Show();
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Не могу открыть файл c:\\" + std::string(45, 'L') + "..." +
                                       std::string(45, 'L') + ".m3u."});
}

// Only regular files are read as lists or opened as tracks: a device, a pipe
// or a folder gets the open error at once, from the settings, the Open
// button or a list entry, instead of holding the window.
TEST_F(PlaylistTest, DevicesPipesAndFoldersGetTheOpenErrorAtOnce) {
    // The folder is named like a list, so the name check accepts it and the refusal has to come
    // from the kind of file.
    std::filesystem::create_directories(root + "/music/folder.m3u");
    // Opening a pipe for reading blocks until something writes to it, so a window that tried would
    // hang this test.
    ASSERT_EQ(::mkfifo((root + "/music/PIPE.MP3").c_str(), 0600), 0);
    const auto openError = [](const std::string& path) {
        return std::vector<std::string>{"Не могу открыть файл " + path + "."};
    };
    for (const char* list : {"/dev/zero", "c:\\music\\PIPE.MP3", "c:\\music\\folder.m3u"}) {
        SCOPED_TRACE(list);
        SaveStart("", list, true);
        Show();
        EXPECT_EQ(TakeErrors(), openError(list));
        Destroy();
    }
    // Clears the start settings, so that the next Show opens nothing and the errors below come
    // from the Open button.
    SaveStart("", "", false);
    Show();
    const struct {
        const char* chosen;
        const char* refused;
    } chosen[] = {{"c:\\music\\folder.m3u", "c:\\music\\folder.m3u"},
                  {"c:\\music\\pipe.mp3", "c:\\music\\PIPE.MP3"}};
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.chosen);
        Answer(c.chosen);
        ClickOn(*form->OpenBtn);
        EXPECT_EQ(TakeErrors(), openError(c.refused));
        EXPECT_EQ(decoder.Count("Open"), 0);
    }
    // The same in a list: its first entry is the pipe.
    Put("music\\d.m3u", "PIPE.MP3\r\nfolder.m3u\r\n");
    Answer("c:\\music\\d.m3u");
    ClickOn(*form->OpenBtn);
    // One message, for the first entry: the folder in second place is not tried after the pipe is
    // refused.
    EXPECT_EQ(TakeErrors(), openError("c:\\music\\PIPE.MP3"));
    EXPECT_EQ(decoder.Count("Open"), 0);
}

// A list file bigger than any real list is refused, not read until memory
// runs out.
TEST_F(PlaylistTest, AListBeyondTheSizeLimitGetsTheOpenError) {
    const std::string list = Put("lists\\huge.m3u", "a.mp3\r\n");
    // Makes the file one byte longer than the limit without building such a text in memory; the
    // added bytes read as zeros. The first line is still a valid entry, so the size alone is the
    // reason for the refusal.
    std::filesystem::resize_file(root + "/lists/huge.m3u", playlist::kPlaylistSizeLimit + 1);
    SaveStart("", list, true);
    Show();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть файл c:\\lists\\huge.m3u."});
    EXPECT_EQ(decoder.Count("Open"), 0);
}

TEST_F(PlaylistTest, StartUpRunsOncePerShowing) {
    const std::string song = Put("music\\Song.mp3");
    SaveStart(song, "", false);
    Show();
    EXPECT_EQ(decoder.Count("Open"), 1);
    // Another form of the program takes the activation and gives it back.
    ui::Form other(nullptr);
    other.Show();
    other.Hide();
    // Activation is also raised directly. The number of opens must stay at 1, or each return to
    // the window would load the start file again and cut off what plays.
    form->WindowActivated();
    EXPECT_EQ(decoder.Count("Open"), 1);
}

TEST_F(PlaylistTest, OpenButtonWithAFile) {
    Put("music\\SONG.MP3");
    // List mode is on beforehand, so the check below shows that choosing a single file turns it
    // off.
    state.tracks.SetListMode(true);
    Show();
    Answer("c:\\music\\Song.mp3");
    ClickOn(*form->OpenBtn);
    EXPECT_FALSE(state.tracks.ListMode());
    EXPECT_EQ(form->edit1->Items(), std::vector<std::string>{"SONG.MP3"});
    EXPECT_EQ(state.tracks.Folder(), "c:\\music\\");
    EXPECT_EQ(form->Label2->Caption(), "1 SONG.MP3");
    // Opening a plain file leaves no list name behind, only this default.
    EXPECT_EQ(state.playListFile, "noname.m3u");
    EXPECT_EQ(Opened(), std::vector<std::string>{"c:\\music\\SONG.MP3"});
    EXPECT_EQ(decoder.Count("Play"), 0);
    ASSERT_EQ(env.Backend().Windows().FileDialogs().size(), 1u);
    EXPECT_EQ(env.Backend().Windows().FileDialogs()[0].filter,
              "mp3 (файл MPEG-формата)|*.mp3|m3u (список файлов)|*.m3u");
}

TEST_F(PlaylistTest, OpenButtonWithAList) {
    Put("music\\b.m3u", "one.mp3\ntwo.mp3\nthree.mp3\n");
    Show();
    // The last extension decides: list.m3u.mp3 is a track in spite of the .m3u inside its name.
    const std::pair<const char*, bool> extensions[] = {{"c:\\music\\b.m3u", true},
                                                       {"c:\\music\\list.m3u.mp3", false}};
    for (const auto& [path, list] : extensions) {
        SCOPED_TRACE(path);
        Answer(path);
        // Written in upper case because that is how the window spells the name of a chosen track
        // when it opens it.
        if (!list) Put("music\\LIST.M3U.MP3");
        form->OpenBtnClick(*form);
        EXPECT_EQ(state.tracks.ListMode(), list);
    }
    Put("music\\B.M3U", "one.mp3\r\ntwo.mp3\r\nthree.mp3\r\n");
    // The same choice with the extension in capitals, which must count as a list as well.
    Answer("c:\\music\\B.M3U");
    form->OpenBtnClick(*form);
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_EQ(state.tracks.Count(), 3);
    EXPECT_EQ(state.playListFile, "c:\\music\\B.M3U");
    EXPECT_EQ(form->edit1->Text(), "one.mp3");
    EXPECT_EQ(form->Label2->Caption(), "1 ONE.MP3");
    EXPECT_EQ(form->MPlayer->StreamName(), "c:\\music\\one.mp3");
}

TEST_F(PlaylistTest, UnreadableListFromTheOpenButtonKeepsTheOldEntries) {
    Put("music\\SONG.MP3");
    Show();
    Answer("c:\\music\\song.mp3");
    form->OpenBtnClick(*form);
    Answer("c:\\music\\missing.m3u");
    ClickOn(*form->OpenBtn);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Не могу открыть файл c:\\music\\missing.m3u."});
    // The choice of a list has already turned list mode on when reading fails, but the entries and
    // the track line still belong to the file opened before.
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_EQ(form->edit1->Items(), std::vector<std::string>{"SONG.MP3"});
    EXPECT_EQ(form->Label2->Caption(), "1 SONG.MP3");
}

TEST_F(PlaylistTest, OneEntryListEndsWithEof) {
    Put("music\\one.m3u", "one.mp3\r\n");
    Show();
    Answer("c:\\music\\one.m3u");
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    EndTrack();
    EXPECT_EQ(form->Label3->Caption(), "Eof");
    EXPECT_TRUE(form->Label3->Visible());
    // The only entry is opened again at the end but not played, otherwise a list of one would
    // repeat forever.
    EXPECT_EQ(decoder.Count("Play"), 1);
}

TEST_F(PlaylistTest, CancelledOpenLeavesListModeOff) {
    state.tracks.SetListMode(true);
    Show();
    // An empty answer stands for a cancelled dialog.
    env.Backend().Windows().ScriptFileDialogAnswer(std::nullopt);
    form->OpenBtnClick(*form);
    // Pressing Open clears list mode even if nothing is chosen; the mode does not return to what
    // it was before the dialog.
    EXPECT_FALSE(state.tracks.ListMode());
    EXPECT_EQ(decoder.Count("Open"), 0);
}

TEST_F(PlaylistTest, EmptyListOpensNothing) {
    Put("music\\empty.m3u", "");
    Put("music\\blank.m3u", "\r\n\r\n#only a comment\r\n");
    Show();
    for (const char* list : {"c:\\music\\empty.m3u", "c:\\music\\blank.m3u"}) {
        Answer(list);
        form->OpenBtnClick(*form);
        // The track line of an empty list is the number and the space with no name after them, the
        // same text TrackLine(0, "") gives.
        EXPECT_EQ(form->Label2->Caption(), "1 ") << list;
        EXPECT_EQ(state.tracks.Count(), 0);
    }
    EXPECT_EQ(decoder.Count("Open"), 0);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PlaylistTest, ListPlaysThroughToEof) {
    // None of the entries exists on drive c:. A list from the Open button hands its paths to the
    // decoder all the same, unlike the saved list at start-up, whose first entry has to exist.
    Put("music\\c.m3u", "one.mp3\r\ntwo.mp3\r\nthree.mp3\r\n");
    Show();
    Answer("c:\\music\\c.m3u");
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    EndTrack();
    EXPECT_EQ(state.tracks.Index(), 1);
    EXPECT_EQ(form->edit1->Text(), "two.mp3");
    EXPECT_EQ(form->Label2->Caption(), "2 TWO.MP3");
    EXPECT_TRUE(form->Image1->Visible());
    EndTrack();
    EXPECT_EQ(form->Label2->Caption(), "3 THREE.MP3");
    EndTrack();
    // The end of the list: entry 0 is the open track again, and Eof shows.
    EXPECT_EQ(state.tracks.Index(), 0);
    EXPECT_EQ(form->Label2->Caption(), "1 ONE.MP3");
    EXPECT_EQ(form->edit1->Text(), "one.mp3");
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_TRUE(form->Label3->Visible());
    EXPECT_EQ(form->Label3->Caption(), "Eof");
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    // Four opens for three plays: after the last track the first one is opened again and waits for
    // the Play button.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"c:\\music\\one.mp3", "c:\\music\\two.mp3",
                                                  "c:\\music\\three.mp3", "c:\\music\\one.mp3"}));
    EXPECT_EQ(decoder.Count("Play"), 3);
    // Play starts the list from the top.
    decoder.ClearCalls();
    form->PlayBtnClick(*form);
    EndTrack();
    EXPECT_EQ(form->Label2->Caption(), "2 TWO.MP3");
}

TEST_F(PlaylistTest, LongListPlaysEveryEntry) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "t" + std::to_string(i) + ".mp3\r\n";
    Put("music\\long.m3u", text);
    Show();
    Answer("c:\\music\\long.m3u");
    form->OpenBtnClick(*form);
    EXPECT_EQ(state.tracks.Count(), 300);
    form->PlayBtnClick(*form);
    // The first track is already playing, so 299 ends lead to index 299, shown as 300. One more
    // end after that closes the list.
    for (int i = 1; i < 300; ++i)
        EndTrack();
    EXPECT_EQ(form->Label2->Caption(), "300 T299.MP3");
    EndTrack();
    EXPECT_EQ(form->Label3->Caption(), "Eof");
    EXPECT_EQ(decoder.Count("Play"), 300);
}

TEST_F(PlaylistTest, AbsoluteEntriesArePlayedAsTheyStand) {
    Put("music\\d.m3u", "c:\\other\\x.mp3\r\n\\\\server\\share\\y.mp3\r\nz.mp3\r\n");
    Show();
    Answer("c:\\music\\d.m3u");
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    // Two ends are enough to reach the third entry, and so each of the three paths is opened once:
    // a drive path, a network path and a relative one joined to the folder of the list.
    EndTrack();
    EndTrack();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"c:\\other\\x.mp3", "\\\\server\\share\\y.mp3",
                                                  "c:\\music\\z.mp3"}));
}

TEST_F(PlaylistTest, SingleFileEndsWithoutAdvancing) {
    Put("music\\SONG.MP3");
    Show();
    Answer("c:\\music\\song.mp3");
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    EndTrack();
    // The end of a single file neither opens it again nor moves on; the slider goes back to 0 and
    // Play is ready.
    EXPECT_EQ(decoder.Count("Open"), 1);
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_EQ(form->Slider1->Value(), 0);
}

// A track may end before the first tick of its start (a short track, or
// output that no device paces): that tick, inside Play, raises the end. The
// window then shows what any end leaves, not the state of a track playing.
TEST_F(PlaylistTest, SingleFileEndingAtItsStartEndsLikeAnyOther) {
    Put("music\\SONG.MP3");
    Show();
    Answer("c:\\music\\song.mp3");
    form->OpenBtnClick(*form);
    // The hook runs inside the decoder's Play call, so the track is already over when the window's
    // own Play code continues. It is set after the open and stays in force for later Play calls.
    decoder.OnCall("Play", [this] { decoder.EndPlayback(); });
    form->PlayBtnClick(*form);
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_FALSE(form->PauseBtn->Enabled());
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PlaylistTest, ListWhoseTracksEndAtTheirStartsEndsWithEof) {
    Put("music\\c.m3u", "one.mp3\r\ntwo.mp3\r\nthree.mp3\r\n");
    Show();
    Answer("c:\\music\\c.m3u");
    form->OpenBtnClick(*form);
    decoder.OnCall("Play", [this] { decoder.EndPlayback(); });
    // The clock is not advanced in this test: this one click carries the list through all three
    // tracks and back to the first. The outcome must match ListPlaysThroughToEof, with three
    // plays, four opens and Eof on the display.
    form->PlayBtnClick(*form);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"c:\\music\\one.mp3", "c:\\music\\two.mp3",
                                                  "c:\\music\\three.mp3", "c:\\music\\one.mp3"}));
    EXPECT_EQ(decoder.Count("Play"), 3);
    EXPECT_EQ(form->Label2->Caption(), "1 ONE.MP3");
    EXPECT_TRUE(form->Label3->Visible());
    EXPECT_EQ(form->Label3->Caption(), "Eof");
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_FALSE(form->PauseBtn->Enabled());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PlaylistTest, AnEntryThatFailsStopsTheList) {
    Put("music\\e.m3u", "one.mp3\r\nbad.mp3\r\nthree.mp3\r\n");
    Track(200000);
    Show();
    Answer("c:\\music\\e.m3u");
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    // 200000 ms is 200 s, so 3:20. The check makes sure there is a length on display that the
    // failure can then clear.
    ASSERT_EQ(form->LengthLabel->Caption(), "Len 3:20 min");
    // Set only now, after one.mp3 has been opened, so the failure falls on bad.mp3.
    decoder.SetError("Open", 3);
    EndTrack();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть этот файл!"});
    // The index stays on the entry that failed. The list neither skips ahead to three.mp3 nor
    // returns to its top.
    EXPECT_EQ(state.tracks.Index(), 1);
    EXPECT_EQ(decoder.Count("Play"), 1);
    // Nothing plays, and the display says so.
    EXPECT_EQ(form->Label2->Caption(), "2 BAD.MP3");
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_TRUE(form->Label3->Visible());
    EXPECT_EQ(form->Label3->Caption(), "Stop");
    // The three texts fall back to their bare labels, so no figures of the previous track remain
    // beside the name of the failed one.
    EXPECT_EQ(form->LengthLabel->Caption(), "Len");
    EXPECT_EQ(form->Label4->Caption(), "KHz");
    EXPECT_EQ(form->Label5->Caption(), "KBit/s");
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_FALSE(form->PauseBtn->Enabled());
    EXPECT_EQ(form->Slider1->Value(), 0);
}

TEST_F(PlaylistTest, ALongTrackLineEndsAtTheDisplaysInnerEdge) {
    const std::string name(120, 'x');
    Put("music\\" + name + ".mp3");
    Put("music\\a.mp3");
    Show();
    // Panel2 is 193 pixels wide; its two bevels take its last two columns.
    const int inner = form->Panel2->ClientWidth() - 2;
    Answer("c:\\music\\" + name + ".mp3");
    form->OpenBtnClick(*form);
    EXPECT_EQ(form->Label2->Caption(), "1 " + std::string(120, 'X') + ".MP3");
    EXPECT_EQ(form->Label2->Left() + form->Label2->Width(), inner);
    // The text is cut there as it is drawn.
    const int innerInForm = form->ScreenToClient(form->Panel2->ClientToScreen({inner, 0})).x;
    int cut = 0;
    for (const auto& text : env.Backend().Windows().Texts(*form))
        if (text.text == form->Label2->Caption()) {
            ++cut;
            ASSERT_TRUE(text.clip.has_value());
            EXPECT_EQ(text.clip->right, innerInForm);
        }
    // Proves that the line was found exactly once; without this count the loop would pass even if
    // the text had never been drawn.
    EXPECT_EQ(cut, 1);
    // A short line takes its own width again.
    Answer("c:\\music\\a.mp3");
    form->OpenBtnClick(*form);
    EXPECT_EQ(form->Label2->Caption(), "1 A.MP3");
    // The long line had its width fixed at the edge. Sizing to the text has to come back, or short
    // names would keep the long line's width.
    EXPECT_TRUE(form->Label2->AutoSize());
    EXPECT_LT(form->Label2->Left() + form->Label2->Width(), inner);
}

TEST_F(PlaylistTest, AStartTrackThatCannotBeOpenedIsReportedOnce) {
    Put("music\\Song.mp3");
    Put("lists\\one.mp3");
    Put("lists\\a.m3u", "one.mp3\r\n");
    const std::pair<const char*, bool> cases[] = {{"c:\\music\\Song.mp3", false},
                                                  {"c:\\lists\\a.m3u", true}};
    for (const auto& [saved, withList] : cases) {
        SCOPED_TRACE(saved);
        SaveStart(withList ? "" : saved, withList ? saved : "", withList);
        decoder.SetError("Open", 3);
        Show();
        // Goes past the autostart time. A second attempt by the timer would add another error box,
        // and the check below allows one.
        Advance(700);
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть этот файл!"});
        EXPECT_EQ(decoder.Count("Play"), 0);
        // The user's own change of the list box still tries the start file.
        ui::Application::Instance().Dispatch([&] { form->edit1Change(*form->edit1); });
        // The earlier TakeErrors emptied the record, so this message comes from the change of the
        // list box alone.
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть этот файл!"});
        decoder.ClearErrors();
        Destroy();
    }
}

TEST_F(PlaylistTest, TypingIntoTheListRestartsTheStartFile) {
    const std::string song = Put("music\\Song.mp3");
    SaveStart(song, "", false);
    Show();
    form->edit1->SetFocus();
    // The key press changes the text of the list box, and that plays the start file at once. The
    // clock is not moved, so the 600 ms timer has no part in it.
    input.Type("x");
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(Opened().back(), "c:\\music\\Song.mp3");
}

TEST_F(PlaylistTest, NameOutsideTheAnsiCodePageGoesByItsShortName) {
    const std::string song = Put("music\\\xe2\x99\xab song.mp3");
    const std::string shortName = Put("music\\SONG~1.MP3");
    // Ties the long name to a second file whose name is plain ASCII. It must be known before Show,
    // because the start track is opened there.
    env.Services().HostFiles().SetShortPath(song, shortName);
    SaveStart(song, "", false);
    Show();
    // The decoder receives the short path, while the list box and the saved setting keep the long
    // name in upper case. The short name is a detail of opening and must not reach the registry.
    EXPECT_EQ(Opened(), std::vector<std::string>{"c:\\music\\SONG~1.MP3"});
    EXPECT_EQ(form->edit1->Text(), "\xe2\x99\xab SONG.MP3");
    form->SaveSettings();
    EXPECT_EQ(Value("start_file"), sys::RegistryValue::String("c:\\music\\\xe2\x99\xab SONG.MP3"));
}

TEST_F(PlaylistTest, NameOutsideTheAnsiCodePageWithoutAShortNameIsRefused) {
    const std::string song = Put("music\\\xe2\x99\xab.mp3");
    SaveStart(song, "", false);
    Show();
    EXPECT_EQ(decoder.Count("Open"), 0);
    // Without a short name there is no path the decoder could take, so it is not called and the
    // user gets a single message.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

} // namespace
} // namespace test
