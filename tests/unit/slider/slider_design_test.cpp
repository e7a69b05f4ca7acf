// A design that names TSlider: the form reader makes it, fills its image
// slots, binds its events, and the after-loading step hands on the images.
#include "seek_bar_test_form.h"
#include "slider_fixture.h"

namespace test {
namespace {

TEST_F(SliderTest, ADesignGivesTheSeekBarItsImagesAndHandlers) {
    auto* window = new SeekBarTestForm(nullptr);
    TSlider& s = window->Slider1();
    EXPECT_EQ(s.UserImages(), 0x03);
    EXPECT_EQ(s.Thumb().BoundsRect(), (ui::Rect{6, 6, 16, 16}));
    EXPECT_EQ(s.Thumb().Image().Width(), 20);
    EXPECT_EQ(s.Thumb().Image().At(3, 3), 0xFF0000u);
    EXPECT_EQ(s.Ruler().Width(), 155);
    EXPECT_EQ(s.Ruler().At(3, 3), 0xFFFFFFu); // the white column of the middle section
    EXPECT_EQ(s.Ruler().At(11, 3), 0xFFFFFFu);
    EXPECT_EQ(s.RulerTravel(), 145);
    EXPECT_EQ(s.EdgeSize(), 1);
    EXPECT_EQ(s.Options(), TSliderOptions{});
    window->Show();
    s.SetMaxValue(1000);
    input.MoveTo(s.Thumb().ClientToScreen({3, 5}));
    input.Press();
    input.MoveAlong(s.ClientToScreen({103, 10}), 4);
    input.Release();
    EXPECT_EQ(window->stops, std::vector<int>{640});
    ui::Form::Free(window);
}

} // namespace
} // namespace test
