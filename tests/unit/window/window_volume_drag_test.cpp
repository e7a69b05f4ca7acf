// The volume buttons, moving the window, edit1's drag and drop, and the
// file stream handlers.
#include "window_fixture.h"

#include "quavel_player.h"
#include "slider/slider.h"
#include "sys/file_stream.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"

#include <functional>
#include <optional>

namespace test {
namespace {

// Packs a volume as the device holds it: left in the low 16 bits, right in the high 16. Both must
// be at most 65535, as a larger left would carry into the right. Stereo(3000, 10000) is 10000 *
// 65536 + 3000 = 655363000.
std::uint32_t Stereo(std::uint32_t left, std::uint32_t right) {
    return right * 65536u + left;
}

// Each click moves both channels by 5000 and clamps them separately. Thirteen clicks from 0 reach
// 65000, the fourteenth stops at 65535 because 70000 would not fit in 16 bits, and one click down
// gives 60535. From (3000, 10000) a click down gives (0, 5000), so the distance between the
// channels shrinks at the limit.
TEST_F(WindowTest, VolumeButtonsStepTheDevice) {
    Show();
    env.Services().SetDeviceVolume(0, 0);
    for (int i = 0; i < 13; ++i)
        ClickOn(*form->SpeedButton1);
    EXPECT_EQ(DeviceVolume(), Stereo(65000, 65000));
    ClickOn(*form->SpeedButton1);
    EXPECT_EQ(DeviceVolume(), Stereo(65535, 65535));
    ClickOn(*form->SpeedButton1);
    EXPECT_EQ(DeviceVolume(), Stereo(65535, 65535));
    ClickOn(*form->SpeedButton2);
    EXPECT_EQ(DeviceVolume(), Stereo(60535, 60535));
    // A change made elsewhere counts.
    env.Services().SetDeviceVolume(0, Stereo(3000, 10000));
    ClickOn(*form->SpeedButton2);
    EXPECT_EQ(DeviceVolume(), Stereo(0, 5000));
    EXPECT_EQ(form->Volume, Stereo(0, 5000));
}

TEST_F(WindowTest, VolumeFailuresAreQuiet) {
    Show();
    // Lets the start-up's volume step pass first; it would otherwise still be waiting when Volume
    // is set by hand.
    Advance(1);
    form->Volume = Stereo(10000, 10000);
    // Neither the device nor the decoder library can tell the volume.
    decoder.SetError("GetVolume", MPEGDLL_OUTPUT_BUSY);
    env.Services().SetVolumeReadFails(true);
    form->SpeedButton1Click(*form);
    // With nothing to read, the step starts from the form's own Volume: 10000 + 5000.
    EXPECT_EQ(form->Volume, Stereo(15000, 15000));
    env.Services().SetVolumeReadFails(false);
    env.Services().SetDeviceVolume(0, 7);
    env.Services().SetVolumeWriteFails(true);
    form->SpeedButton2Click(*form);
    // The device's 7 is read and stepped down to 0. Volume keeps that 0 although the device
    // refused it and stays at 7.
    EXPECT_EQ(form->Volume, 0u);
    EXPECT_EQ(DeviceVolume(), 7u);
    EXPECT_TRUE(TakeErrors().empty());
}

// A device that refuses its volume by number (Wine's): the volume goes
// through the decoder library's handles, at start-up, on each click and on
// the way out.
TEST_F(WindowTest, VolumeGoesThroughTheLibraryWhereTheDeviceRefusesIt) {
    // Taken before the failures are switched on, to show at the end that the device's own volume
    // did not change.
    const std::uint32_t device = DeviceVolume();
    env.Services().SetVolumeReadFails(true);
    env.Services().SetVolumeWriteFails(true);
    decoder.SetHandleVolume(Stereo(40000, 50000));
    SetDword("Left", 0);
    SetDword("Top", 0);
    SetString("start_file", "");
    SetString("play_list", "noname.m3u");
    SetDword("start_vol", Stereo(20000, 30000));
    Show();
    Advance(1);
    EXPECT_EQ(form->SavedVolume, Stereo(40000, 50000)) << "read from the library";
    EXPECT_EQ(decoder.HandleVolume(), Stereo(20000, 30000)) << "the saved volume set there";
    ClickOn(*form->SpeedButton1);
    EXPECT_EQ(decoder.HandleVolume(), Stereo(25000, 35000));
    // A change made elsewhere counts here too.
    decoder.SetHandleVolume(Stereo(3000, 10000));
    ClickOn(*form->SpeedButton2);
    EXPECT_EQ(decoder.HandleVolume(), Stereo(0, 5000));
    EXPECT_EQ(form->Volume, Stereo(0, 5000));
    // start_vol gets the last volume set, (0, 5000), while the library gets back the (40000,
    // 50000) read at start-up.
    form->SaveSettings();
    EXPECT_EQ(Value("start_vol"), sys::RegistryValue::Dword(Stereo(0, 5000)));
    EXPECT_EQ(decoder.HandleVolume(), Stereo(40000, 50000)) << "given back";
    EXPECT_EQ(DeviceVolume(), device) << "the refusing device untouched";
    EXPECT_TRUE(TakeErrors().empty());
}

// The start-up leaves the device's volume to a tick that comes once the
// window has painted; whatever needs the volume before it takes it first,
// as the start-up would have: the saved volume is the device's when a track
// plays, a button steps it or the window closes, and the device's own comes
// back at exit.
TEST_F(WindowTest, TheStartUpsVolumeIsTakenBeforeAnythingNeedsIt) {
    const std::uint32_t device = 0x12345678u, saved = Stereo(20000, 30000);
    // deviceAfter is what each action leaves on the device: the button steps the saved volume, so
    // (20000, 30000) becomes (25000, 35000); the exit hands back the device's own; Close leaves
    // the saved one in place. plays marks the action that must reach the decoder's Play.
    const struct {
        const char* name;
        std::function<void(TFormm&)> act;
        std::uint32_t deviceAfter;
        bool plays;
    } cases[] = {
        {"the tick", [&](TFormm&) { Advance(1); }, saved, false},
        {"Play", [&](TFormm& f) { ClickOn(*f.PlayBtn); }, saved, true},
        {"louder", [&](TFormm& f) { ClickOn(*f.SpeedButton1); }, Stereo(25000, 35000), false},
        {"exit", [](TFormm& f) { f.SpeedButton5Click(f); }, device, false},
        {"closed otherwise", [](TFormm& f) { f.Close(); }, saved, false},
    };
    Put("music\\a.mp3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.Services().SetDeviceVolume(0, device);
        SetDword("Left", 0);
        SetDword("Top", 0);
        SetString("start_file", "c:\\music\\a.mp3");
        SetString("play_list", "noname.m3u");
        SetDword("start_vol", saved);
        // Stays empty if Play is not called, so one comparison also proves that the other actions
        // start no track.
        std::optional<std::uint32_t> atPlay;
        decoder.OnCall("Play", [&] { atPlay = DeviceVolume(); });
        Show();
        EXPECT_EQ(DeviceVolume(), device) << "not before the first paint";
        c.act(*form);
        EXPECT_EQ(DeviceVolume(), c.deviceAfter);
        EXPECT_EQ(form->SavedVolume, device);
        EXPECT_EQ(atPlay, c.plays ? std::optional<std::uint32_t>(saved) : std::nullopt);
        // Taken once: the tick changes nothing afterwards.
        Advance(1);
        EXPECT_EQ(DeviceVolume(), c.deviceAfter);
        // The exit is the one action here that writes this value, and it writes the volume in use,
        // not the one it hands back.
        EXPECT_EQ(Value("start_vol"), sys::RegistryValue::Dword(saved));
        EXPECT_TRUE(TakeErrors().empty());
        Destroy();
    }
}

TEST_F(WindowTest, TheDeviceByNumberComesFirst) {
    decoder.SetHandleVolume(Stereo(1, 1));
    Show();
    ClickOn(*form->SpeedButton2);
    // While the device answers by number, the library's volume is neither read nor set, so its (1,
    // 1) survives the click.
    EXPECT_EQ(decoder.Count("GetVolume") + decoder.Count("SetVolume"), 0);
    EXPECT_EQ(decoder.HandleVolume(), Stereo(1, 1));
}

TEST_F(WindowTest, DraggingTheBackgroundMovesTheWindow) {
    Show();
    // Either button may drag. The window moves by the pointer's own offset, 30 right and 20 up,
    // and keeps its width.
    for (ui::MouseButton button : {ui::MouseButton::Left, ui::MouseButton::Right}) {
        const ui::Point start = form->ClientToScreen({104, 4});
        const ui::Point before{form->Left(), form->Top()};
        input.MoveTo(start);
        input.Press(button);
        EXPECT_TRUE(state.move.dragging);
        input.MoveAlong({start.x + 30, start.y - 20}, 7);
        EXPECT_EQ((ui::Point{form->Left(), form->Top()}),
                  (ui::Point{before.x + 30, before.y - 20}));
        EXPECT_EQ(form->Width(), 209);
        input.Release(button);
        EXPECT_FALSE(state.move.dragging);
        input.MoveAlong({start.x + 60, start.y});
        EXPECT_EQ((ui::Point{form->Left(), form->Top()}),
                  (ui::Point{before.x + 30, before.y - 20}));
    }
}

TEST_F(WindowTest, PressesOnControlsDoNotMoveTheWindow) {
    Show();
    const ui::Control* targets[] = {form->OpenBtn, form->ShadowLabel1, form->Panel2};
    for (const ui::Control* target : targets) {
        SCOPED_TRACE(target->Name());
        const ui::Point before{form->Left(), form->Top()};
        const ui::Point start = At(*target, 3, 3);
        input.MoveTo(start);
        input.Press();
        input.MoveAlong({start.x + 20, start.y + 20});
        input.Release();
        EXPECT_EQ((ui::Point{form->Left(), form->Top()}), before);
        EXPECT_FALSE(state.move.dragging);
    }
    // A disabled button lets the press through to the panel.
    const ui::Point before{form->Left(), form->Top()};
    // PlayBtn is disabled here because no track is open.
    const ui::Point start = At(*form->PlayBtn, 3, 3);
    input.MoveTo(start);
    input.Press();
    input.MoveAlong({start.x + 20, start.y + 20});
    input.Release();
    EXPECT_EQ((ui::Point{form->Left(), form->Top()}), (ui::Point{before.x + 20, before.y + 20}));
}

TEST_F(WindowTest, PressBesideTheThumbMovesTheWindowWithoutSeeking) {
    Show();
    // The decoder claims to be playing, so the missing Seek is due to where the press fell and not
    // to an idle player.
    decoder.SetResult("GetPlayerMode", ModePlaying);
    const ui::Point before{form->Left(), form->Top()};
    const ui::Point start = At(*form->Slider1, 150, 8);
    input.MoveTo(start);
    input.Press();
    input.MoveAlong({start.x + 15, start.y + 5});
    // Releasing the other button already ends the move, though the left one is still down.
    input.Release(ui::MouseButton::Right);
    EXPECT_FALSE(state.move.dragging);
    input.Release();
    EXPECT_EQ((ui::Point{form->Left(), form->Top()}), (ui::Point{before.x + 15, before.y + 5}));
    EXPECT_EQ(decoder.Count("Seek"), 0);
}

TEST_F(WindowTest, RightPressOnTheSliderMovesTheWindowWithThePointer) {
    Show();
    const ui::Point before{form->Left(), form->Top()};
    const ui::Point start = At(*form->Slider1, 150, 8);
    input.MoveTo(start);
    input.Press(ui::MouseButton::Right);
    input.MoveAlong({start.x - 12, start.y + 9}, 3);
    EXPECT_EQ((ui::Point{form->Left(), form->Top()}), (ui::Point{before.x - 12, before.y + 9}));
    input.Release(ui::MouseButton::Right);
    EXPECT_FALSE(state.move.dragging);
    // A right press drags the window even over the slider, and must leave the slider's value
    // alone.
    EXPECT_EQ(form->Slider1->Value(), 0);
}

TEST_F(WindowTest, DragAndDropOnTheListOnlyBeeps) {
    Show();
    const int beeps = env.Services().BeepCount();
    // The handlers are called in the order of a real drag. Together they beep twice, and the
    // drag-over accepts although accept came in false.
    form->edit1StartDrag(*form->edit1);
    bool accept = false;
    form->edit1DragOver(*form->edit1, *form->Label2, 1, 1, ui::DragState::Move, accept);
    EXPECT_TRUE(accept);
    form->edit1DragDrop(*form->edit1, *form->Label2, 1, 1);
    EXPECT_EQ(env.Services().BeepCount(), beeps + 2);
}

TEST_F(WindowTest, FileStreamHandlersReadTheStreamFile) {
    Show();
    form->MPlayer->SetStreamName(Put("music\\s.bin", "0123456789"));
    // Starts true so that the false expected afterwards must have been written by OpenFileStream.
    // context comes back standing for the open stream; the other handlers take it until
    // CloseFileStream ends it.
    bool nonseekable = true;
    void* context = nullptr;
    form->OpenFileStream(nonseekable, context);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(nonseekable);
    // Shared with nobody while open.
    EXPECT_THROW(
        sys::FileStream("c:\\music\\s.bin", sys::FileMode::OpenRead, sys::FileShare::DenyNone),
        sys::FileOpenError);
    std::int32_t size = 0, position = 0, read = 0;
    form->GetFileStreamSize(context, size);
    EXPECT_EQ(size, 10);
    char buffer[16] = {};
    bool ok = false;
    form->ReadFileStream(context, buffer, 4, read, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // The rows build on one another, starting from position 4 after the read. Method 1 counts from
    // the current position, 4 + 2 = 6; method 2 from the end, 10 - 3 = 7; method 0 from the start.
    // 0x10001 acts like 1, giving 1 + 3 = 4, so the bits above the low 16 are ignored.
    const struct {
        std::int32_t distance, method, position;
    } seeks[] = {{2, 1, 6}, {-3, 2, 7}, {1, 0, 1}, {3, 0x10001, 4}};
    for (const auto& s : seeks) {
        form->SeekFileStream(context, s.distance, s.method, position);
        EXPECT_EQ(position, s.position) << s.distance << " " << s.method;
    }
    // Reading at the end of the file is no failure: ok is true, and only the count of 0 tells that
    // nothing came.
    form->SeekFileStream(context, 0, 2, position);
    form->ReadFileStream(context, buffer, 4, read, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, 0);
    bool restarted = false;
    form->RestartFileStream(context, restarted);
    EXPECT_TRUE(restarted);
    form->CloseFileStream(context);
    // This open succeeds only once the handlers' stream is closed, as that one shared the file
    // with nobody.
    EXPECT_NO_THROW(
        sys::FileStream("c:\\music\\s.bin", sys::FileMode::OpenRead, sys::FileShare::DenyNone));
}

TEST_F(WindowTest, FileStreamOfAMissingFileRaisesTheFileError) {
    Show();
    form->MPlayer->SetStreamName("c:\\music\\none.mp3");
    bool nonseekable = false;
    void* context = nullptr;
    // The error has to leave OpenFileStream as an exception naming the path, with context still
    // null so that there is no stream to close.
    try {
        form->OpenFileStream(nonseekable, context);
        ADD_FAILURE() << "no error";
    } catch (const sys::FileOpenError& e) {
        EXPECT_EQ(e.Message(), "Не могу открыть файл c:\\music\\none.mp3");
    }
    EXPECT_EQ(context, nullptr);
}

} // namespace
} // namespace test
