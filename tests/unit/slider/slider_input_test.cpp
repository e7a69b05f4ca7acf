// The slider under the mouse and the keyboard: thumb drags, presses beside
// the thumb held under the virtual clock, keys with and without modifiers.
#include "slider_fixture.h"

#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace test {
namespace {

using Log = std::vector<std::string>;
using ui::HeadlessInput;

// Drags the thumb, grabbed at `grabX` of its own, to ask for its left at
// `left`, and releases there.
void DragThumbTo(ui::HeadlessInput& input, TSlider& s, int grabX, int left) {
    input.MoveTo(s.Thumb().ClientToScreen({grabX, 5}));
    input.Press();
    input.MoveAlong(s.ClientToScreen({left + grabX, s.Thumb().Top() + 5}), 3);
    input.Release();
}

TEST_F(SliderTest, DraggingTheSeekBarsThumbSnapsToTheGrid) {
    MakePlayerSeekBar();
    slider->SetMaxValue(1000);
    struct Case {
        int askedLeft, left, value;
    };
    for (Case c : {Case{100, 99, 640}, Case{300, 151, 1000}, Case{-40, 6, 0}, Case{78, 77, 490}}) {
        DragThumbTo(input, *slider, 3, c.askedLeft);
        EXPECT_EQ(slider->Thumb().Left(), c.left) << c.askedLeft;
        EXPECT_EQ(slider->Value(), c.value) << c.askedLeft;
        Log log = TakeLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "stop " + std::to_string(c.value));
    }
}

TEST_F(SliderTest, ADragFiresOnChangeForEachNewValueAndStopTrackingOnRelease) {
    slider->SetOptions({});
    input.MoveTo(OnThumb(4, 5));
    input.Press();
    EXPECT_TRUE(slider->Sliding());
    EXPECT_TRUE(slider->Thumb().Down());
    EXPECT_TRUE(slider->Focused());
    // A grid step is 11.9 pixels; the thumb's left follows the grab point.
    input.MoveTo(OnSlider(6 + 4 + 5, 10));
    EXPECT_EQ(TakeLog(), Log{});
    input.MoveTo(OnSlider(6 + 4 + 12, 10));
    EXPECT_EQ(TakeLog(), (Log{"change 10"}));
    input.MoveTo(OnSlider(6 + 4 + 30, 200)); // the pointer may leave the slider
    EXPECT_EQ(TakeLog(), (Log{"change 20"}));
    input.MoveTo(OnSlider(6 + 4 + 31, 10));
    EXPECT_EQ(TakeLog(), Log{});
    input.Release();
    EXPECT_FALSE(slider->Sliding());
    EXPECT_FALSE(slider->Thumb().Down());
    EXPECT_EQ(TakeLog(), (Log{"stop 20"}));
    // Moves after the release do nothing.
    input.MoveTo(OnSlider(100, 10));
    EXPECT_EQ(slider->Value(), 20);
}

TEST_F(SliderTest, AnAssignmentDuringADragTakesTheValueUnderTheSnappedThumb) {
    // As a position update reaches the seek bar while the user holds the thumb.
    MakePlayerSeekBar();
    slider->SetMaxValue(1000);
    input.MoveTo(OnThumb(3, 5));
    input.Press();
    slider->SetValue(123);
    // 123 is drawn at 23, the pixel of 120, under which lies 117.2: on the grid 110.
    EXPECT_EQ(slider->Thumb().Left(), 23);
    EXPECT_EQ(slider->Value(), 110);
    EXPECT_EQ(TakeLog(), (Log{"change 110", "change 110"}));
    input.Release();
    EXPECT_EQ(TakeLog(), (Log{"stop 110"}));
}

TEST_F(SliderTest, AfterALostCaptureMovesWithoutTheButtonDoNotDragTheThumb) {
    input.MoveTo(OnThumb(3, 5));
    input.Press();
    slider->Thumb().WindowCaptureLost();
    // The pointer crosses the thumb with the button up.
    input.MoveTo(OnThumb(8, 5));
    EXPECT_EQ(slider->Thumb().Left(), 6);
    EXPECT_EQ(slider->Value(), 0);
}

// The ways a press loses the mouse without its release: an error box
// shows, or another window takes the capture.
struct CaptureTaker {
    const char* name;
    void (*take)(ui::WinControl& other);
};
const CaptureTaker kCaptureTakers[] = {
    {"an error box",
     [](ui::WinControl&) { ui::Application::Instance().MessageBox(ui::ErrorMessageBox("Сбой")); }},
    {"another window",
     [](ui::WinControl& other) {
         other.SetMouseCapture(true);
         other.SetMouseCapture(false);
     }},
};

class SliderCaptureLoss : public SliderTest {
protected:
    SliderCaptureLoss() {
        MakePlayerSeekBar();
        slider->SetMaxValue(1000);
        other = new TSlider(form);
        other->SetParent(form);
        other->SetBounds(10, 200, 140, 40);
    }
    // The user lets the button go where the box was, away from the slider.
    void ReleaseAway() {
        input.MoveTo(HeadlessInput::At(*form, {300, 150}));
        input.Release();
    }
    TSlider* other;
};

TEST_F(SliderCaptureLoss, EndsAPressBesideTheThumbWithoutAnotherStep) {
    for (const CaptureTaker& taker : kCaptureTakers) {
        SCOPED_TRACE(taker.name);
        slider->SetValue(510);
        TakeLog();
        input.MoveTo(OnSlider(160, 5)); // right of the thumb
        input.Press();
        EXPECT_EQ(TakeLog(), (Log{"change 520"}));
        taker.take(*other);
        EXPECT_FALSE(slider->Tracking());
        EXPECT_FALSE(slider->TimerActive());
        ReleaseAway();
        // The pointer hovers beside the thumb with no button held.
        input.MoveTo(OnSlider(160, 5));
        Advance(4000);
        input.MoveTo(OnSlider(130, 5));
        Advance(4000);
        EXPECT_EQ(TakeLog(), Log{});
        EXPECT_EQ(slider->Value(), 520);
    }
}

TEST_F(SliderCaptureLoss, EndsAThumbDragWhereTheThumbIs) {
    for (const CaptureTaker& taker : kCaptureTakers) {
        SCOPED_TRACE(taker.name);
        slider->SetValue(0);
        input.MoveTo(OnThumb(3, 5));
        input.Press();
        input.MoveAlong(OnSlider(100 + 3, 5), 3);
        ASSERT_EQ(slider->Value(), 640);
        TakeLog();
        taker.take(*other);
        EXPECT_FALSE(slider->Sliding());
        EXPECT_FALSE(slider->Thumb().Down());
        EXPECT_FALSE(slider->Thumb().LeftButtonHeld());
        EXPECT_EQ(slider->Thumb().Left(), 99);
        ReleaseAway();
        EXPECT_EQ(TakeLog(), Log{}); // no stop of tracking: nothing was released there
        // A position update afterwards is an assignment like any other.
        slider->SetValue(123);
        EXPECT_EQ(slider->Value(), 123);
        EXPECT_EQ(TakeLog(), (Log{"change 123"}));
    }
}

TEST_F(SliderTest, TheDefaultSliderWithoutSmoothSnapsADraggedThumb) {
    slider->SetOptions({});
    DragThumbTo(input, *slider, 2, 124);
    EXPECT_EQ(slider->Thumb().Left(), 113);
    EXPECT_EQ(slider->Value(), 90);
    DragThumbTo(input, *slider, 2, 125);
    EXPECT_EQ(slider->Thumb().Left(), 125);
    EXPECT_EQ(slider->Value(), 100);
}

TEST_F(SliderTest, ASmoothDragTakesEveryPixel) {
    DragThumbTo(input, *slider, 2, 50);
    EXPECT_EQ(slider->Thumb().Left(), 50);
    EXPECT_EQ(slider->Value(), 37); // 44 * 100 / 119 = 36.97
}

TEST_F(SliderTest, ARightClickOnTheThumbStopsTrackingWithoutMoving) {
    slider->SetValue(30);
    TakeLog();
    int left = slider->Thumb().Left();
    input.MoveTo(OnThumb(4, 5));
    input.Press(ui::MouseButton::Right);
    EXPECT_FALSE(slider->Sliding());
    EXPECT_FALSE(slider->Thumb().Down());
    EXPECT_TRUE(slider->Focused());
    input.MoveTo(OnThumb(40, 5));
    input.MoveTo(OnThumb(4, 5));
    input.Release(ui::MouseButton::Right);
    EXPECT_EQ(slider->Thumb().Left(), left);
    EXPECT_EQ(TakeLog(), (Log{"stop 30"}));
}

TEST_F(SliderTest, TheThumbTakesEveryPressAsAPress) {
    int presses = 0, doubles = 0;
    slider->Thumb().OnDblClick = [&](ui::Component&) { ++doubles; };
    slider->OnDblClick = [&](ui::Component&) { ++doubles; };
    slider->OnMouseDown = [&](ui::Component&, ui::MouseButton, ui::ShiftState shift, int, int) {
        ++presses;
        EXPECT_FALSE(shift.Has(ui::ShiftKey::Double));
    };
    input.DoubleClick(OnThumb(4, 5));
    EXPECT_EQ(TakeLog(), (Log{"stop 0", "stop 0"}));
    // Beside the thumb as well: two presses, two steps.
    input.DoubleClick(OnSlider(100, 10));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(TakeLog(), (Log{"change 10", "change 20"}));
}

TEST_F(SliderTest, PressingBesideTheThumbStepsUntilTheThumbPassesThePointer) {
    slider->SetValue(100);
    TakeLog();
    // Left of the thumb, at x 60: one step at once, one every 400 ms.
    input.MoveTo(OnSlider(60, 10));
    input.Press();
    EXPECT_TRUE(slider->Tracking());
    EXPECT_TRUE(slider->TimerActive());
    EXPECT_EQ(TakeLog(), (Log{"change 90"}));
    Advance(399);
    EXPECT_EQ(TakeLog(), Log{});
    Advance(1);
    EXPECT_EQ(TakeLog(), (Log{"change 80"}));
    Advance(400 * 5);
    // 70 (thumb at 89), 60 (77), 50 (66), 40 (54): the thumb has passed 60.
    EXPECT_EQ(TakeLog(), (Log{"change 70", "change 60", "change 50", "change 40"}));
    EXPECT_TRUE(slider->TimerActive());
    // Moving the pointer right of the thumb changes nothing: the side was
    // chosen at the press.
    input.MoveTo(OnSlider(130, 10));
    Advance(800);
    EXPECT_EQ(TakeLog(), Log{});
    // Back left: stepping goes on.
    input.MoveTo(OnSlider(20, 10));
    Advance(400);
    EXPECT_EQ(TakeLog(), (Log{"change 30"}));
    input.Release();
    EXPECT_FALSE(slider->Tracking());
    EXPECT_FALSE(slider->TimerActive());
    Advance(2000);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(slider->Value(), 30);
}

TEST_F(SliderTest, PressesBesideTheThumbWithOtherButtonsOrLevelWithItDoNotStep) {
    slider->SetValue(50);
    TakeLog();
    int downs = 0;
    slider->OnMouseDown = [&](ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {
        ++downs;
    };
    input.Click(OnSlider(20, 10), {}, ui::MouseButton::Right);
    EXPECT_FALSE(slider->TimerActive());
    // Below the thumb, level with it.
    input.MoveTo(OnSlider(slider->Thumb().Left() + 4, 35));
    input.Press();
    EXPECT_TRUE(slider->Tracking());
    Advance(1000);
    input.Release();
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(SliderTest, AVerticalSliderStepsUpTowardItsMaximum) {
    slider->SetBounds(10, 20, 40, 140);
    slider->SetOrientation(TSliderOrientation::soVertical);
    slider->SetValue(50);
    TakeLog();
    // Above the thumb is toward the maximum.
    input.Click(OnSlider(10, 10));
    EXPECT_EQ(TakeLog(), (Log{"change 60"}));
    input.Click(OnSlider(10, 135));
    EXPECT_EQ(TakeLog(), (Log{"change 50"}));
    // A drag upward raises the value.
    input.MoveTo(OnThumb(5, 4));
    input.Press();
    input.MoveAlong(OnSlider(11, 4 + 6), 3);
    input.Release();
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(slider->Thumb().Top(), 6);
    slider->SetFocus();
    TakeLog();
    input.Key(ui::keys::Down);
    input.Key(ui::keys::Left); // not this slider's key
    EXPECT_EQ(TakeLog(), (Log{"change 90"}));
}

TEST_F(SliderTest, KeysStepOnlyWithoutModifiers) {
    std::vector<std::uint16_t> seen;
    slider->OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState) {
        seen.push_back(key);
    };
    slider->SetValue(15);
    slider->SetFocus();
    TakeLog();
    struct Case {
        std::uint16_t key;
        ui::ShiftState shift;
        int value;
        std::uint16_t seen;
    };
    const Case cases[] = {
        {ui::keys::Left, {}, 0, 0},
        {ui::keys::Right, {}, 10, 0},
        {ui::keys::Right, {}, 20, 0},
        {ui::keys::End, {}, 100, 0},
        {ui::keys::Right, {}, 100, 0},
        {ui::keys::Home, {}, 0, 0},
        {ui::keys::Up, {}, 0, ui::keys::Up}, // not a horizontal slider's key
        {ui::keys::Right, ui::ShiftKey::Shift, 0, ui::keys::Right},
        {ui::keys::End, ui::ShiftKey::Ctrl, 0, ui::keys::End},
        {ui::keys::Right, ui::ShiftKey::Alt, 0, ui::keys::Right},
        {ui::keys::Space, {}, 0, ui::keys::Space},
    };
    for (const Case& c : cases) {
        seen.clear();
        input.KeyDown(c.key, c.shift);
        input.KeyUp(c.key, c.shift);
        EXPECT_EQ(slider->Value(), c.value) << c.key << " with " << int(c.shift.Bits());
        EXPECT_EQ(seen, (std::vector<std::uint16_t>{c.seen})) << c.key;
    }
    EXPECT_EQ(slider->WantedKeys(), ui::DialogCode::Arrows);
}

TEST_F(SliderTest, TheHandCursorIsEnteredAtStartUp) {
    slider::RegisterSliderCursors();
    const ui::Cursor* hand = ui::Screen::Instance().CursorImage(slider::kSliderHandCursor);
    ASSERT_NE(hand, nullptr);
    input.MoveTo(OnThumb(3, 3));
    EXPECT_EQ(env.Backend().Windows().ShownCursor(), slider::kSliderHandCursor);
    input.MoveTo(OnSlider(100, 35));
    EXPECT_NE(env.Backend().Windows().ShownCursor(), slider::kSliderHandCursor);
}

} // namespace
} // namespace test
