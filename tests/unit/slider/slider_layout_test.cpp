// The slider's layout and value mapping: a new slider, the player window's
// seek bar, vertical sliders and the degenerate rulers.
#include "slider_fixture.h"

namespace test {
namespace {

// Pins down the slider's geometry and its mapping between values and pixels. The comparisons
// gather the thumb's rectangle, the ruler's size and origin, the rectangle for the ticks and the
// thumb's travel into one value, so a mismatch prints all of them together. The tests then change
// bounds, images, orientation or value through the setters and read the layout again at once, with
// no explicit layout call between. The last tests take the ruler down to nothing, where the value
// must survive although the thumb cannot move.
struct Layout {
    ui::Rect thumb;
    ui::Size ruler;
    ui::Point rulerOrigin;
    ui::Rect points;
    int travel;
    bool operator==(const Layout&) const = default;
    friend void PrintTo(const Layout& l, std::ostream* os) {
        *os << "thumb (" << l.thumb.left << "," << l.thumb.top << "," << l.thumb.right << ","
            << l.thumb.bottom << ") ruler " << l.ruler.width << "x" << l.ruler.height << " at ("
            << l.rulerOrigin.x << "," << l.rulerOrigin.y << ") points (" << l.points.left << ","
            << l.points.top << "," << l.points.right << "," << l.points.bottom << ") L "
            << l.travel;
    }
};

Layout LayoutOf(const TSlider& s) {
    return {s.Thumb().BoundsRect(),
            {s.Ruler().Width(), s.Ruler().Height()},
            s.RulerOrigin(),
            s.PointsRect(),
            s.RulerTravel()};
}

TEST_F(SliderTest, ANewSliderHasTheBuiltInImagesAndItsLayout) {
    EXPECT_EQ(slider->Width(), 140);
    EXPECT_EQ(slider->Height(), 40);
    EXPECT_EQ(slider->UserImages(), 0);
    EXPECT_EQ(slider->ImageHThumb().Width(), 18);
    EXPECT_EQ(slider->ImageHThumb().Height(), 17);
    EXPECT_EQ(slider->ImageHRuler().Width(), 10);
    EXPECT_EQ(slider->ImageHRuler().Height(), 10);
    EXPECT_EQ(slider->ImageVThumb().Width(), 34);
    EXPECT_EQ(slider->ImageVThumb().Height(), 9);
    EXPECT_EQ(slider->ImageVRuler().Width(), 8);
    EXPECT_EQ(slider->ImageVRuler().Height(), 10);
    EXPECT_EQ(slider->EdgeSize(), 2);
    EXPECT_EQ(slider->NumThumbStates(), 2);
    EXPECT_EQ(slider->Orientation(), TSliderOrientation::soHorizontal);
    EXPECT_EQ(slider->Options(),
              (TSliderOptions{TSliderOption::soShowFocus, TSliderOption::soShowPoints,
                              TSliderOption::soSmooth}));
    EXPECT_EQ(slider->Increment(), 10);
    EXPECT_EQ(slider->MinValue(), 0);
    EXPECT_EQ(slider->MaxValue(), 100);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(slider->TabStop());
    EXPECT_EQ(slider->Thumb().GetCursor(), slider::kSliderHandCursor);
    // The 18 pixel image holds two states, so the thumb is 9 wide. The ruler has 140 - 2 * 6 = 128
    // pixels, and the travel is 128 - 9 = 119. The ruler is centred on the 17 pixel high thumb: 6
    // + (17 - 10) / 2 = 9, rounded down. The ticks' area starts one pixel below the thumb, at 24.
    EXPECT_EQ(LayoutOf(*slider),
              (Layout{{6, 6, 15, 23}, {128, 10}, {6, 9}, {6, 24, 134, 39}, 119}));
}

TEST_F(SliderTest, ThePlayerWindowsSeekBarPlacesItsThumbByValue) {
    MakePlayerSeekBar();
    // The points rectangle ends at 16, above its top of 17: this bar has no height left for ticks.
    // The travel is 155 - 10 = 145.
    EXPECT_EQ(LayoutOf(*slider),
              (Layout{{6, 6, 16, 16}, {155, 10}, {6, 6}, {6, 17, 161, 16}, 145}));
    ASSERT_TRUE(slider->MaxValue() == 100);
    slider->SetMaxValue(1000);
    struct Case {
        int value, pixel, left;
    };
    // The pixel of each value, and where the thumb goes: without soSmooth at
    // the pixel of the grid value under that pixel (500: 72.5 rounds to 72,
    // pixel 78, under which lies 496.6, on the grid 490, at 77).
    for (Case c : {Case{0, 6, 6}, Case{1000, 151, 151}, Case{500, 78, 77}, Case{640, 99, 99},
                   Case{10, 7, 6}}) {
        // 640 lies at 640 * 145 / 1000 = 92.8, rounded to 93, so pixel 99; the grid value under it
        // is 640 again. 10 lies at pixel 7, but under that pixel is 6.9, on the grid 0, so the
        // thumb goes back to 6.
        EXPECT_EQ(slider->OffsetOfValue(c.value), c.pixel) << c.value;
        slider->SetValue(c.value);
        EXPECT_EQ(slider->Thumb().Left(), c.left) << c.value;
        EXPECT_EQ(slider->Value(), c.value);
    }
    // Without soSmooth the thumb shows the grid value below; Value stays.
    slider->SetValue(123);
    EXPECT_EQ(slider->Value(), 123);
    // 123 rounds to 18 pixels of travel, under which lies 124.1; the grid value 120 is drawn at 6
    // + 17 = 23.
    EXPECT_EQ(slider->Thumb().Left(), 23);
}

TEST_F(SliderTest, AVerticalSliderHasItsMinimumAtTheBottom) {
    slider->SetBounds(10, 20, 40, 140);
    slider->SetOrientation(TSliderOrientation::soVertical);
    // Thumb 17 x 9, ruler 8 x 128.
    EXPECT_EQ(LayoutOf(*slider),
              (Layout{{6, 125, 23, 134}, {8, 128}, {10, 6}, {24, 6, 39, 134}, 119}));
    slider->SetValue(100);
    EXPECT_EQ(slider->Thumb().Top(), 6);
    slider->SetValue(50);
    // Half of the travel, 59.5, rounds to 60 and is counted upward from the thumb's lowest top,
    // 140 - 6 - 9 = 125, which gives 65. Back again, 60 * 100 / 119 = 50.4 reads as 50.
    EXPECT_EQ(slider->Thumb().Top(), 140 - 6 - 60 - 9);
    EXPECT_EQ(slider->ValueAtOffset(slider->Thumb().Top()), 50);
}

TEST_F(SliderTest, ChangingTheOrientationHandsTheThumbTheOtherImage) {
    ui::Bitmap vthumb(12, 30, 0x808000);
    slider->SetImageVThumb(&vthumb);
    // Stored, but the horizontal thumb keeps its image.
    EXPECT_EQ(slider->UserImages(), 1 << TSlider::kVThumb);
    EXPECT_EQ(slider->Thumb().Width(), 9);
    slider->SetOrientation(TSliderOrientation::soVertical);
    EXPECT_EQ(slider->Thumb().Image(), vthumb);
    // Vertical thumbs keep their states side by side too, so two states halve the width of 12 and
    // leave the height of 30.
    EXPECT_EQ(slider->Thumb().Width(), 6);
    EXPECT_EQ(slider->Thumb().Height(), 30);
    slider->SetOrientation(TSliderOrientation::soHorizontal);
    EXPECT_EQ(slider->Thumb().Width(), 9);
    EXPECT_EQ(slider->Thumb().Height(), 17);
}

TEST_F(SliderTest, TheThumbShowsOneStateOfItsImage) {
    ui::Bitmap thumb = SeekThumbImage();
    slider->SetImageHThumb(&thumb);
    EXPECT_EQ(slider->Thumb().Width(), 10);
    EXPECT_EQ(slider->Thumb().Height(), 10);
    slider->SetNumThumbStates(1);
    EXPECT_EQ(slider->Thumb().Width(), 20);
    // Zero states behave as one.
    slider->SetNumThumbStates(0);
    EXPECT_EQ(slider->Thumb().Width(), 20);
    slider->SetNumThumbStates(2);
    EXPECT_EQ(slider->Thumb().Width(), 10);
}

TEST_F(SliderTest, AShortSliderHasAnEmptyRulerAndKeepsEveryValueAtTheFirstPixel) {
    // The margins of 6 at both ends use up 12 pixels, so these widths leave a ruler length of zero
    // or less. Mapping a value must not divide by such a travel.
    for (int width : {12, 5, 0}) {
        slider->SetWidth(width);
        EXPECT_TRUE(slider->Ruler().Empty()) << width;
        EXPECT_LE(slider->RulerTravel(), 0) << width;
        slider->SetValue(70);
        EXPECT_EQ(slider->Value(), 70);
        EXPECT_EQ(slider->Thumb().Left(), 6) << width;
        Render();
    }
}

TEST_F(SliderTest, ARulerWithoutAMiddleSectionIsEmpty) {
    // EdgeSize 2 is fine for the built-in ruler, not for one of 4 pixels.
    ui::Bitmap ruler(4, 10, 0x808000);
    slider->SetImageHRuler(&ruler);
    EXPECT_TRUE(slider->Ruler().Empty());
    // Two edges of 2 use up all 4 pixels. The empty ruler counts as 0 wide, so the travel is 0 - 9
    // although the slider itself is still 140 wide.
    EXPECT_EQ(slider->RulerTravel(), -9);
    slider->SetValue(40);
    EXPECT_EQ(slider->Thumb().Left(), 6);
    Render();
}

// Uses its own environment instead of the fixture, so no built-in images are there to fall back
// on. Both orientations have to cope with images of no size.
TEST(SliderWithoutResources, EmptyImagesLeaveAnEmptyRulerAndAThumbWithoutSize) {
    ui::HeadlessEnvironment bare;
    ui::Form* form = new ui::Form(nullptr);
    form->SetBounds(0, 0, 200, 100);
    auto* s = new TSlider(form);
    s->SetParent(form);
    form->Show();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(s->Image(slot).Empty()) << slot;
    EXPECT_TRUE(s->Ruler().Empty());
    EXPECT_EQ(s->Thumb().Width(), 0);
    s->SetValue(60);
    EXPECT_EQ(s->Value(), 60);
    EXPECT_EQ(s->Thumb().Left(), 6);
    s->SetOrientation(TSliderOrientation::soVertical);
    bare.Backend().Windows().Render(*form);
    ui::Form::Free(form);
}

} // namespace
} // namespace test
