// OpenTrack's display, following the position, and seeking on release.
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

// Drives the window's display directly: Track sets the figures the decoder reports, OpenTrack or a
// button handler acts on them, and the tests read back captions, pictures, the slider and the log
// of decoder calls. Ready has to run first, since it shows the window and gives it a current
// entry. Positions coming from the player move the slider without seeking, while the user's
// release of a dragged thumb seeks once.
class DisplayTest : public WindowTest {
protected:
    // A shown window whose current entry is "a.mp3" in c:\music.
    void Ready() {
        Show();
        state.tracks.OpenList({"a.mp3"}, "c:\\music\\");
        state.tracks.SetListMode(false);
        form->edit1->SetItems(state.tracks.Entries());
        form->edit1->SetText("a.mp3");
        form->MPlayer->SetStreamName("c:\\music\\a.mp3");
    }
    std::string Shown() const {
        std::string s;
        // One digit for each picture, in the order Image2 to Image5, so "0100" means that Image3
        // alone shows.
        for (ui::Picture* p : {form->Image2, form->Image3, form->Image4, form->Image5})
            s += p->Visible() ? '1' : '0';
        return s;
    }
};

TEST_F(DisplayTest, OpenTrackShowsTheFigures) {
    Ready();
    // 245300 ms are 245 whole seconds, or 4 minutes and 5 seconds, shown without a leading zero as
    // 4:5; 44100 becomes 44.1 and 128000 becomes 128. The slider keeps the full 245300.
    Track(245300, 44100, 128000, 1);
    form->OpenTrack();
    EXPECT_EQ(form->LengthLabel->Caption(), "Len 4:5 min");
    EXPECT_EQ(form->Label4->Caption(), "44.1KHz");
    EXPECT_EQ(form->Label5->Caption(), "128KBit/s");
    EXPECT_EQ(form->Slider1->MaxValue(), 245300);
    EXPECT_EQ(form->Slider1->Value(), 0);
    EXPECT_EQ(form->MPlayer->EndPos(), 245300);
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_EQ(decoder.Count("Open"), 1);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DisplayTest, ChannelModePictures) {
    Ready();
    EXPECT_EQ(Shown(), "1000");
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0100"},
        {1, "0010"},
        {2, "0001"},
        {3, "1000"},
        // Any other mode leaves the pictures as they are; only the low 8 bits count.
        {7, "1000"},
        {0x100, "0100"},
        {0x202, "0001"},
    };
    // The order of the rows matters, because mode 7 passes only while mode 3's picture still
    // shows. 0x202 has 2 in its low byte and so shows the picture of mode 2.
    for (const auto& [mode, shown] : cases) {
        Track(1000, 44100, 128000, mode);
        form->OpenTrack();
        EXPECT_EQ(Shown(), shown) << mode;
    }
}

TEST_F(DisplayTest, ShortTracksKeepThePreviousMaximum) {
    Ready();
    Track(5);
    form->OpenTrack();
    // The design's maximum of 100 stays.
    EXPECT_EQ(form->LengthLabel->Caption(), "Len 0:0 min");
    // 5 ms and 100 ms would both read 0:0, so it is the end position that tells that the 100 was
    // kept.
    EXPECT_EQ(form->MPlayer->EndPos(), 100);
    Track(90000);
    form->OpenTrack();
    Track(0);
    form->OpenTrack();
    EXPECT_EQ(form->LengthLabel->Caption(), "Len 1:30 min");
    EXPECT_EQ(form->MPlayer->EndPos(), 90000);
}

TEST_F(DisplayTest, NothingOpensForAnEmptyEntry) {
    Ready();
    form->edit1->SetText("");
    form->OpenTrack();
    EXPECT_EQ(decoder.Count("Open"), 0);
    EXPECT_EQ(form->LengthLabel->Caption(), "Len");
}

TEST_F(DisplayTest, FailedOpenLeavesTheDisplay) {
    Ready();
    Track(60000, 22050, 64000, 0);
    form->OpenTrack();
    decoder.SetError("Open", 3);
    Track(120000, 48000, 320000, 3);
    // Dispatch puts the failure among the errors that TakeErrors returns. The second track's
    // figures differ from the first one's, so one that reached the display would be noticed.
    ui::Application::Instance().Dispatch([&] { form->OpenTrack(); });
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Не могу открыть этот файл!"});
    EXPECT_EQ(form->LengthLabel->Caption(), "Len 1:0 min");
    EXPECT_EQ(form->Label4->Caption(), "22.0KHz");
    EXPECT_EQ(Shown(), "0100");
    EXPECT_EQ(form->MPlayer->EndPos(), 60000);
}

TEST_F(DisplayTest, PositionUpdatesMoveTheSliderAndNeverSeek) {
    Ready();
    Track(100000);
    form->OpenTrack();
    decoder.SetResult("GetPlayerMode", ModePlaying);
    decoder.SetResult("GetCurrentPos", 1500);
    form->PlayBtnClick(*form);
    EXPECT_EQ(form->Slider1->Value(), 1500);
    decoder.SetResult("GetCurrentPos", 2500);
    // One period of the player's timer, which the design sets to 500.
    Advance(500);
    EXPECT_EQ(form->Slider1->Value(), 2500);
    // Beyond the maximum the slider clamps.
    decoder.SetResult("GetCurrentPos", 100000);
    Advance(500);
    EXPECT_EQ(form->Slider1->Value(), 100000);
    EXPECT_EQ(decoder.Count("Seek"), 0);
}

TEST_F(DisplayTest, SeekOnReleaseOnlyWhilePlayingOrPaused) {
    Ready();
    Track(100000);
    form->OpenTrack();
    const std::pair<std::int32_t, int> modes[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    for (const auto& [mode, seeks] : modes) {
        decoder.ClearCalls();
        decoder.SetResult("GetPlayerMode", mode);
        form->Slider1->SetValue(30000);
        form->Slider1Change(*form->Slider1);
        EXPECT_EQ(decoder.Count("Seek"), seeks) << mode;
        EXPECT_EQ(form->Slider1->Value(), 30000);
    }
    decoder.ClearCalls();
    // The mode is still 4 from the last row, which would seek; the flag makes the handler return
    // before it even asks the decoder.
    form->PosUpdating = true;
    form->Slider1Change(*form->Slider1);
    EXPECT_EQ(decoder.Count("GetPlayerMode"), 0);
    EXPECT_EQ(decoder.Count("Seek"), 0);
}

TEST_F(DisplayTest, DraggingTheThumbSeeksOnRelease) {
    Ready();
    Track(145000);
    form->OpenTrack();
    decoder.SetResult("GetPlayerMode", ModePlaying);
    form->PlayBtnClick(*form);
    decoder.ClearCalls();
    ui::Control& thumb = form->Slider1->Thumb();
    const ui::Point grab = At(thumb, 5, 5);
    input.MoveTo(grab);
    input.Press();
    input.MoveAlong({grab.x + 40, grab.y});
    EXPECT_EQ(decoder.Count("Seek"), 0);
    input.Release();
    ASSERT_EQ(decoder.Count("Seek"), 1);
    // The log since ClearCalls holds one mode query and one seek to the slider's final value. The
    // check after it rules out a thumb that never moved, which would pass here with Seek(0).
    EXPECT_EQ(decoder.Calls(),
              "GetPlayerMode Seek(" + std::to_string(form->Slider1->Value()) + ")");
    EXPECT_GT(form->Slider1->Value(), 0);
}

TEST_F(DisplayTest, PressBesideTheThumbDoesNotSeek) {
    Ready();
    Track(145000);
    form->OpenTrack();
    decoder.SetResult("GetPlayerMode", ModePlaying);
    // The mode is one in which a release of the thumb would seek, so the zero comes from where the
    // press lands.
    input.Click(At(*form->Slider1, 120, 8));
    EXPECT_EQ(decoder.Count("Seek"), 0);
}

} // namespace
} // namespace test
