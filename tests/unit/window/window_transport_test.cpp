// The transport buttons, the play-state indicator, the exit and the close.
#include "window_fixture.h"

#include "quavel_player.h"
#include "slider/slider.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/picture.h"

namespace test {
namespace {

// PlayBtn, StopBtn, PauseBtn enabled; Image1 shown; Label3's text when shown.
struct Indicator {
    bool play, stop, pause, image;
    std::string label; // empty: hidden
    // EXPECT_EQ needs this to compare whole indicators at once.
    bool operator==(const Indicator&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints a failed comparison field by
    // field instead of as raw bytes.
    friend void PrintTo(const Indicator& i, std::ostream* os) {
        *os << "play " << i.play << " stop " << i.stop << " pause " << i.pause << " image "
            << i.image << " label \"" << i.label << '"';
    }
};

class TransportTest : public WindowTest {
protected:
    // A hidden Label3 gives an empty text whatever caption it still holds, so the expectations
    // need not know what was left in it.
    Indicator Now() const {
        return {form->PlayBtn->Enabled(), form->StopBtn->Enabled(), form->PauseBtn->Enabled(),
                form->Image1->Visible(),
                form->Label3->Visible() ? form->Label3->Caption() : std::string()};
    }
    // A shown window with music\SONG.MP3 opened through the Open button.
    void OpenSong() {
        Put("music\\SONG.MP3");
        // The answer has to be in place before the click, because OpenBtnClick asks for the file
        // while it runs.
        env.Backend().Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{"c:\\music\\song.mp3"});
        Show();
        form->OpenBtnClick(*form);
        // Drops the calls made while opening, so a test sees only what its own clicks cause.
        decoder.ClearCalls();
    }
};

TEST_F(TransportTest, IndicatorFollowsTheButtons) {
    Show();
    EXPECT_EQ(Now(), (Indicator{false, false, false, false, "Stop"}));
    OpenSong();
    EXPECT_EQ(Now(), (Indicator{true, false, false, false, "Stop"}));
    // The play button makes different decoder calls by state: the first press sets up the output
    // and calls Play, a press while paused calls Pause(1), and a press after a stop calls Restart
    // without the set-up. The calls are compared as one string, so their order and number matter
    // as well.
    const struct {
        const char* press;
        Indicator after;
        const char* calls;
    } steps[] = {
        {"play",
         {false, true, true, true, ""},
         "SetPriority(0) SetOutputDevice(0,\"\") "
         "SetSndDevice(0) Play(0,1000) GetCurrentPos GetCurrentPos"},
        {"pause", {true, true, false, false, "Wait"}, "Pause(0)"},
        {"play", {false, true, true, true, ""}, "Pause(1)"},
        {"stop", {true, false, false, false, "Stop"}, "Stop"},
        {"play", {false, true, true, true, ""}, "Restart GetCurrentPos GetCurrentPos"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.press);
        ui::GlyphButton* button = std::string(step.press) == "play"    ? form->PlayBtn
                                  : std::string(step.press) == "pause" ? form->PauseBtn
                                                                       : form->StopBtn;
        ClickOn(*button);
        EXPECT_EQ(Now(), step.after);
        EXPECT_EQ(decoder.Calls(), step.calls);
        decoder.ClearCalls();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TransportTest, StopPutsTheSliderToZeroBeforeAnyPosition) {
    OpenSong();
    // The decoder goes on reporting 400 after the stop, so the slider's 0 comes from the stop
    // itself and not from a position read.
    decoder.SetResult("GetCurrentPos", 400);
    ClickOn(*form->PlayBtn);
    EXPECT_EQ(form->Slider1->Value(), 400);
    ClickOn(*form->StopBtn);
    EXPECT_EQ(form->Slider1->Value(), 0);
}

TEST_F(TransportTest, ResumeKeepsTheStopButtonAsItWas) {
    OpenSong();
    ClickOn(*form->PlayBtn);
    ClickOn(*form->PauseBtn);
    EXPECT_TRUE(form->MPlayer->Paused());
    ClickOn(*form->PlayBtn);
    EXPECT_FALSE(form->MPlayer->Paused());
    EXPECT_TRUE(form->StopBtn->Enabled());
    EXPECT_TRUE(form->PauseBtn->Enabled());
}

TEST_F(TransportTest, ErrorsOfTheComponentReachTheErrorBox) {
    OpenSong();
    decoder.SetError("Play", 5);
    ClickOn(*form->PlayBtn);
    ASSERT_EQ(TakeErrors().size(), 1u);
    // The handler stopped at the error: the buttons stay as they were.
    EXPECT_EQ(Now(), (Indicator{true, false, false, false, "Stop"}));
}

// The exit hides the window and unloads the decoder but leaves the form alive, so its members can
// still be read and the handler called a second time.
TEST_F(TransportTest, ExitSavesClosesAndUnloads) {
    Show();
    ClickOn(*form->SpeedButton5);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->MPlayer->IsLibraryLoaded());
    EXPECT_TRUE(Value("Left").has_value());
    EXPECT_EQ(decoder.Count("deinit"), 1);
    // Exit again on the hidden window (as CloseDlg does): saved again, the
    // decoder is not unloaded twice.
    env.Services().Registry().Clear();
    form->SpeedButton5Click(*form);
    EXPECT_TRUE(Value("Left").has_value());
    EXPECT_EQ(decoder.Count("deinit"), 1);
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), 0u);
}

// start_list is the first value SaveSettings writes, so nothing at all is saved here. Saving has
// to come before hiding and unloading, or the user would lose the window together with the
// settings.
TEST_F(TransportTest, ExitWhenTheSettingsCannotBeWrittenKeepsTheWindowOpen) {
    Show();
    env.Services().Registry().FailWritesOf("start_list");
    ClickOn(*form->SpeedButton5);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Сбой при установке даты для 'start_list'"});
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->MPlayer->IsLibraryLoaded());
}

TEST_F(TransportTest, CloseResetsTheOwnerWindow) {
    // A nonzero owner, so that the 0 afterwards shows a reset by Close.
    ui::Application::Instance().SetOwnerWindow(0x1234);
    Show();
    form->Close();
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), 0u);
    EXPECT_FALSE(form->MPlayer->IsLibraryLoaded());
    // Closing otherwise than by the exit saves nothing.
    EXPECT_FALSE(Value("Left").has_value());
}

TEST_F(TransportTest, ModalWindowEndsItsLoopOnExit) {
    Create();
    // ShowModal does not return until its loop ends, so the click is queued beforehand and runs
    // inside the loop. Create stands in place of Show because ShowModal does the showing.
    env.Backend().QueueIdleAction([this] { ClickOn(*form->SpeedButton5); });
    form->ShowModal();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(Value("start_list").has_value());
    EXPECT_FALSE(form->MPlayer->IsLibraryLoaded());
}

TEST_F(TransportTest, DestructionRunsWaitingMessagesFirst) {
    Show();
    bool ran = false;
    // Post only queues the action, and nothing else here runs the message loop, so ran can turn
    // true only inside Destroy.
    ui::Application::Instance().Post([&] { ran = true; });
    Destroy();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace test
