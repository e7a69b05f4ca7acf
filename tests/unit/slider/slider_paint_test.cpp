// The slider's painting: the keyed ruler, the thumb's states, the focus
// rectangle and the ticks, read from the rendered form.
#include "slider_fixture.h"

#include "ruler_composition.h"

namespace test {
namespace {

constexpr ui::Pixel kBlack = 0x000000;

class SliderPaint : public SliderTest {
protected:
    // A pixel in the slider's client coordinates.
    ui::Pixel At(int x, int y) { return Render().At(slider->Left() + x, slider->Top() + y); }
    ui::Pixel Background() { return slider->GetColor().ToPixel(); }
    // The columns of row y (slider coordinates) in [from, to) that are black.
    std::vector<int> BlackColumns(int y, int from, int to) {
        std::vector<int> xs;
        for (int x = from; x < to; ++x)
            if (At(x, y) == kBlack) xs.push_back(x);
        return xs;
    }
};

TEST_F(SliderPaint, TheDefaultTicksStandBelowTheThumbsCentreAtEachValue) {
    const std::vector<int> ticks{10, 22, 34, 46, 58, 70, 81, 93, 105, 117, 129};
    for (int y = 24; y <= 26; ++y)
        EXPECT_EQ(BlackColumns(y, 0, 140), ticks) << "row " << y;
    EXPECT_EQ(BlackColumns(27, 0, 140), (std::vector<int>{10, 129}));
    EXPECT_EQ(BlackColumns(28, 0, 140), std::vector<int>{});
    EXPECT_EQ(BlackColumns(23, 0, 140), std::vector<int>{});
}

TEST_F(SliderPaint, TicksThinOutToKeepThreeFreePixels) {
    // L 119: k = 4, every 40 up to 960; 990 is not a multiple, so it has no tick.
    slider->SetMaxValue(990);
    std::vector<int> xs = BlackColumns(25, 0, 140);
    ASSERT_EQ(xs.size(), 25u);
    EXPECT_EQ(xs.front(), 10);
    EXPECT_EQ(BlackColumns(27, 0, 140), (std::vector<int>{10}));
}

TEST_F(SliderPaint, AVerticalSliderDrawsItsTicksBesideTheThumb) {
    slider->SetBounds(10, 20, 40, 140);
    slider->SetOrientation(TSliderOrientation::soVertical);
    // PointsRect starts at x 24; the tick of 0 is at 125 + 4, of 100 at 6 + 4,
    // of 50 at 129 - 60.
    std::vector<int> rows;
    for (int y = 0; y < 140; ++y)
        if (At(25, y) == kBlack) rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{10, 22, 34, 46, 58, 69, 81, 93, 105, 117, 129}));
    EXPECT_EQ(At(27, 10), kBlack);
    EXPECT_EQ(At(27, 22), Background());
    EXPECT_EQ(At(28, 10), Background());
}

TEST_F(SliderPaint, OnDrawPointsReplacesTheTicks) {
    int calls = 0;
    slider->OnDrawPoints = [&](ui::Component&) {
        ++calls;
        ASSERT_NE(slider->PaintCanvas(), nullptr);
        slider->PaintCanvas()->SetBrush({ui::colors::Red});
        slider->PaintCanvas()->FillRect({0, 30, 5, 35});
    };
    EXPECT_EQ(BlackColumns(25, 0, 140), std::vector<int>{});
    EXPECT_EQ(At(2, 32), 0xFF0000u);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(slider->PaintCanvas(), nullptr);
    // Not called while soShowPoints is clear.
    calls = 0;
    slider->SetOptions({TSliderOption::soSmooth});
    Render();
    EXPECT_EQ(calls, 0);
}

TEST_F(SliderPaint, TheRulerIsDrawnKeyedAtItsOrigin) {
    MakePlayerSeekBar();
    // Origin (6, 6), the thumb over its first 10 columns: olive rows 0, 1 show
    // the background, the groove the source columns.
    EXPECT_EQ(At(6 + 20, 6 + 0), Background());
    EXPECT_EQ(At(6 + 19, 6 + 2), ui::MakePixel(3, 0, 0));
    EXPECT_EQ(At(6 + 17, 6 + 3), ui::MakePixel(1, 0, 0));
    EXPECT_EQ(At(6 + 153, 6 + 4), ui::MakePixel(8, 0, 0));
    EXPECT_EQ(At(6 + 154, 6 + 5), 0x808080u);
    EXPECT_EQ(At(6 + 155, 6 + 5), Background());
}

TEST_F(SliderPaint, TheThumbShowsItsPressedStateWhileDragged) {
    MakePlayerSeekBar();
    // The thumb at (6, 6); its image's key pixels show the slider's colour.
    EXPECT_EQ(At(6 + 4, 6 + 4), 0xFF0000u);
    EXPECT_EQ(At(6 + 0, 6 + 0), Background());
    input.MoveTo(OnThumb(1, 1));
    input.Press();
    EXPECT_EQ(At(6 + 4, 6 + 4), 0x0000FFu);
    input.Release();
    EXPECT_EQ(At(6 + 4, 6 + 4), 0xFF0000u);
    // One state: the whole image, pressed or not.
    slider->SetNumThumbStates(1);
    input.MoveTo(OnThumb(1, 1));
    input.Press();
    EXPECT_EQ(At(6 + 4, 6 + 4), 0xFF0000u);
    EXPECT_EQ(At(6 + 14, 6 + 4), 0x0000FFu);
    input.Release();
    // The thumb's background follows the slider's colour.
    slider->SetColor(ui::colors::Navy);
    EXPECT_EQ(At(6 + 0, 6 + 0), ui::colors::Navy.ToPixel());
}

TEST_F(SliderPaint, TheFocusRectangleShowsOnlyWhileFocused) {
    auto framePixels = [&] {
        int n = 0;
        for (int x = 2; x < 138; ++x)
            n += At(x, 2) != Background();
        return n;
    };
    // The shown form gave the slider the focus.
    EXPECT_TRUE(slider->HasFocus());
    auto* other = new ui::CustomControl(form);
    other->SetParent(form);
    other->SetBounds(200, 200, 20, 20);
    other->SetTabStop(true);
    other->SetFocus();
    EXPECT_FALSE(slider->HasFocus());
    EXPECT_EQ(framePixels(), 0);
    slider->SetFocus();
    EXPECT_TRUE(slider->HasFocus());
    EXPECT_EQ(framePixels(), 68); // every other pixel
    EXPECT_EQ(At(1, 2), Background());
    slider->SetOptions({TSliderOption::soShowPoints});
    EXPECT_EQ(framePixels(), 0);
}

TEST(RulerComposition, StretchesTheMiddleSectionColumnForColumn) {
    ui::Bitmap image = SeekRulerImage();
    ui::Bitmap ruler = slider::ComposeRulerImage(image, 1, 155, TSliderOrientation::soHorizontal);
    ASSERT_EQ(ruler.Width(), 155);
    ASSERT_EQ(ruler.Height(), 10);
    auto sourceColumn = [](int x) { return x == 0 ? 0 : x >= 153 ? x - 145 : 1 + (x - 1) % 8; };
    for (int x = 0; x < 155; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(ruler.At(x, y), image.At(sourceColumn(x), y)) << x << "," << y;

    // The same turned by a quarter.
    ui::Bitmap turned(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            turned.Set(y, x, image.At(x, y));
    ui::Bitmap vertical = slider::ComposeRulerImage(turned, 1, 155, TSliderOrientation::soVertical);
    ASSERT_EQ(vertical.Width(), 10);
    ASSERT_EQ(vertical.Height(), 155);
    for (int y = 0; y < 155; ++y)
        ASSERT_EQ(vertical.At(4, y), turned.At(4, sourceColumn(y))) << y;
}

TEST(RulerComposition, ShortAndDegenerateTargets) {
    ui::Bitmap image = SeekRulerImage();
    auto compose = [&](int edge, int target) {
        return slider::ComposeRulerImage(image, edge, target, TSliderOrientation::soHorizontal);
    };
    EXPECT_TRUE(compose(1, 0).Empty());
    EXPECT_TRUE(compose(1, -4).Empty());
    EXPECT_TRUE(compose(5, 100).Empty());
    // Shorter than a middle section and both ends: the leading part, cut.
    ui::Bitmap cut = compose(2, 7);
    ASSERT_EQ(cut.Width(), 7);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(cut.At(x, 3), image.At(x, 3)) << x;
    // Too short for any strip (S 10, E 4: N below 1): black, as made.
    ui::Bitmap none = compose(4, 3);
    ASSERT_EQ(none.Width(), 3);
    EXPECT_EQ(none.At(1, 3), kBlack);
}

} // namespace
} // namespace test
