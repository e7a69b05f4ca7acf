// The slider's properties: the Value setter with OnChange, the refused
// assignments, and the options that do not move the thumb.
#include "slider_fixture.h"

#include <functional>

namespace test {
namespace {

// Checks sliders through their setters alone: the number read back, the left pixel of the thumb,
// and the log of change events that TakeLog returns and empties. With the range 0 to 100, value v
// puts the thumb at 6 + v * 119 / 100, rounded, so 50 gives 6 + 59.5, or 66. The cases of the
// first test share one slider, so their order counts: the second 100 and the second 0 log nothing
// because the value is already there.
TEST_F(SliderTest, ValueIsClampedAndEveryChangeFiresOnChangeOnce) {
    struct Case {
        int assign, value;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {150, 100, {"change 100"}}, {100, 100, {}}, {-5, 0, {"change 0"}}, {0, 0, {}},
        {37, 37, {"change 37"}},    {37, 37, {}},
    };
    for (const Case& c : cases) {
        slider->SetValue(c.assign);
        EXPECT_EQ(slider->Value(), c.value) << c.assign;
        EXPECT_EQ(TakeLog(), c.log) << c.assign;
    }
}

TEST_F(SliderTest, AssigningTheCurrentValueStillPlacesTheThumb) {
    slider->SetValue(50);
    // Moved by hand, away from the pixel of 50, so that the next assignment has something to put
    // right although the value stays the same.
    slider->Thumb().SetLeft(100);
    slider->SetValue(50);
    EXPECT_EQ(slider->Thumb().Left(), 66);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"change 50"}));
}

TEST_F(SliderTest, AssignmentsOutsideTheirRuleAreRefusedSilently) {
    struct Case {
        const char* what;
        std::function<void(TSlider&)> assign;
        std::function<int(const TSlider&)> read;
        int expected;
    };
    // The cases come in pairs around a limit, with the defaults 0, 100, 10 and 2 in force: a
    // maximum of 10 equals 0 + 10 and is taken, 5 is not. Two edges of 4 leave 2 of the ruler's 10
    // pixels between them, two of 5 leave none. Twice INT32_MAX does not fit in 32 bits, so that
    // case also catches a limit check that wraps.
    const Case cases[] = {
        {"MaxValue below MinValue + Increment", [](TSlider& s) { s.SetMaxValue(5); },
         [](const TSlider& s) { return s.MaxValue(); }, 100},
        {"MaxValue at MinValue + Increment", [](TSlider& s) { s.SetMaxValue(10); },
         [](const TSlider& s) { return s.MaxValue(); }, 10},
        {"MinValue above MaxValue - Increment", [](TSlider& s) { s.SetMinValue(95); },
         [](const TSlider& s) { return s.MinValue(); }, 0},
        {"MinValue at MaxValue - Increment", [](TSlider& s) { s.SetMinValue(90); },
         [](const TSlider& s) { return s.MinValue(); }, 90},
        {"Increment 0", [](TSlider& s) { s.SetIncrement(0); },
         [](const TSlider& s) { return s.Increment(); }, 10},
        {"Increment -3", [](TSlider& s) { s.SetIncrement(-3); },
         [](const TSlider& s) { return s.Increment(); }, 10},
        {"EdgeSize 5 on a 10-pixel ruler", [](TSlider& s) { s.SetEdgeSize(5); },
         [](const TSlider& s) { return s.EdgeSize(); }, 2},
        {"EdgeSize 4 on a 10-pixel ruler", [](TSlider& s) { s.SetEdgeSize(4); },
         [](const TSlider& s) { return s.EdgeSize(); }, 4},
        {"EdgeSize beyond any ruler", [](TSlider& s) { s.SetEdgeSize(INT32_MAX); },
         [](const TSlider& s) { return s.EdgeSize(); }, 2},
    };
    for (const Case& c : cases) {
        // A new slider for each case, so an accepted assignment cannot shift the limits of the
        // next one.
        TSlider s(nullptr);
        c.assign(s);
        EXPECT_EQ(c.read(s), c.expected) << c.what;
    }
}

TEST_F(SliderTest, ARangeChangeLeavesValueAndThumbAlone) {
    slider->SetValue(80);
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->Value(), 80);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 95);
    slider->SetMinValue(-50);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 95);
    // The next assignment clamps.
    slider->SetValue(slider->Value());
    // 80 is cut to 50, the top of the range -50 to 50, which is the full travel of 119 pixels.
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 119);
}

TEST_F(SliderTest, AnIncrementChangeSnapsTheThumbAgain) {
    slider->SetOptions({});
    slider->SetValue(37);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 36); // the pixel of 30
    // Without soSmooth the thumb stands on a multiple of the increment, rounded down: 37 went to
    // 30, not 40. The new step places it again at once, while the value keeps its 37.
    slider->SetIncrement(25);
    EXPECT_EQ(slider->Value(), 37);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 30); // the pixel of 25
    TakeLog();
}

TEST_F(SliderTest, TurningSmoothOnOrOffLeavesTheThumbWhereItIs) {
    slider->SetValue(37);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 44);
    slider->SetOptions({});
    EXPECT_EQ(slider->Thumb().Left(), 6 + 44);
    // The options alone move nothing; it takes an assignment, even of the same value, to place the
    // thumb by the new rule.
    slider->SetValue(37);
    EXPECT_EQ(slider->Thumb().Left(), 6 + 36);
    slider->SetOptions({TSliderOption::soSmooth});
    EXPECT_EQ(slider->Thumb().Left(), 6 + 36);
}

TEST_F(SliderTest, ALayoutUpdateThatClampsFiresOnChange) {
    slider->SetValue(80);
    slider->SetMaxValue(50);
    // Drops the "change 80" of the set-up, so that the log below holds just what the resize
    // caused.
    TakeLog();
    slider->SetWidth(200);
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"change 50"}));
}

} // namespace
} // namespace test
