// The slider's arithmetic: rounding, value and pixel, steps, tick spacing
// and the strips of a composed ruler.
#include "slider_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace test {
namespace {

using slider::RulerStrip;

TEST(SliderGeometry, QuotientsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        std::int64_t num, den;
        std::int32_t expected;
    };
    const Case cases[] = {
        {145, 2, 72},
        {147, 2, 74},
        {119, 2, 60},
        {5, 10, 0},
        {15, 10, 2},
        {14, 10, 1},
        {16, 10, 2},
        {-5, 10, 0},
        {-15, 10, -2},
        {-14, 10, -1},
        {-16, 10, -2},
        {0, 7, 0},
        {1, 3, 0},
        {2, 3, 1},
        {-2, 3, -1},
        {std::int64_t{INT_MAX} * 4, 2, INT_MAX},
        {std::int64_t{INT_MIN} * 4, 2, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider::RoundedQuotient(c.num, c.den), c.expected) << c.num << " / " << c.den;
}

TEST(SliderGeometry, ValuesMapToPixelsAndBack) {
    // L = 145 over 0..1000 (the player window's seek bar).
    EXPECT_EQ(slider::OffsetAlong(145, 0, 0, 1000), 0);
    EXPECT_EQ(slider::OffsetAlong(145, 1000, 0, 1000), 145);
    EXPECT_EQ(slider::OffsetAlong(145, 500, 0, 1000), 72); // 72.5
    EXPECT_EQ(slider::OffsetAlong(145, 123, 0, 1000), 18);
    EXPECT_EQ(slider::OffsetAlong(119, 50, 0, 100), 60); // 59.5
    EXPECT_EQ(slider::OffsetAlong(100, -50, -100, 100), 25);
    EXPECT_EQ(slider::OffsetAlong(100, INT_MAX, INT_MIN, INT_MAX), 100);

    EXPECT_EQ(slider::ValueAlong(145, 94, 0, 1000, 10, false), 640);
    EXPECT_EQ(slider::ValueAlong(145, 94, 0, 1000, 10, true), 648);
    EXPECT_EQ(slider::ValueAlong(145, 93, 0, 1000, 10, true), 641);
    // The grid is counted from the minimum.
    EXPECT_EQ(slider::ValueAlong(100, 50, 5, 105, 10, false), 55);
    EXPECT_EQ(slider::ValueAlong(100, 100, INT_MIN, INT_MAX, 1, true), INT_MAX);
}

TEST(SliderGeometry, ATravelOfZeroOrLessPutsEveryValueAtTheFirstPixel) {
    for (int travel : {0, -1, -20}) {
        EXPECT_EQ(slider::OffsetAlong(travel, 70, 0, 100), 0) << travel;
        EXPECT_EQ(slider::ValueAlong(travel, 30, 0, 100, 10, false), 0) << travel;
        EXPECT_EQ(slider::ValueAlong(travel, 30, -7, 100, 10, true), -7) << travel;
    }
}

TEST(SliderGeometry, StepsGoToMultiplesOfTheIncrementCountedFromZero) {
    struct Case {
        TSliderStep step;
        std::int32_t value;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {TSliderStep::skUp, 20, 30},
        {TSliderStep::skDown, 20, 10},
        {TSliderStep::skUp, 15, 20},
        {TSliderStep::skDown, 15, 0},
        {TSliderStep::skUp, -15, 0},
        {TSliderStep::skDown, -15, -20},
        {TSliderStep::skToMin, 55, -100},
        {TSliderStep::skToMax, 55, 100},
        {TSliderStep::skNone, 55, std::nullopt},
        {TSliderStep::skUp, INT_MAX, INT_MAX},
        {TSliderStep::skDown, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider::StepTarget(c.step, c.value, -100, 100, 10), c.expected)
            << static_cast<int>(c.step) << " from " << c.value;
}

TEST(SliderGeometry, TicksKeepThreeFreePixelsBetweenThem) {
    struct Case {
        std::int32_t min, max, step, travel;
        std::int64_t expected;
    };
    const Case cases[] = {
        {0, 100, 10, 119, 1},  // 11 ticks, 10 pixels apart
        {0, 1000, 10, 145, 3}, // 34 ticks
        {0, 100, 10, 30, 2},   // 6 ticks over 30 pixels
        {0, 100, 10, 0, 11},   // only the first tick
        {0, 100, 10, -9, 11},
        // A thumb one pixel longer than the ruler: still the first tick only.
        {0, 100, 10, -1, 11},
        {0, 2000000, 1, -1, 2000001},
        {INT_MIN, INT_MAX, 1, -1, 4294967296},
        {0, 2000000, 1, 0, 2000001},
        {0, 9, 10, 119, 1}, // the range holds no step: one tick
        {0, INT_MAX, 1, 145, 58040099},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider::TickMultiple(c.min, c.max, c.step, c.travel), c.expected)
            << c.min << ".." << c.max << " step " << c.step << " over " << c.travel;
}

TEST(SliderGeometry, ARulerRepeatsItsMiddleSectionAndEndsWithItsTrailingEnd) {
    // The built-in ruler (10 pixels, ends of 2) stretched to 128 pixels.
    std::vector<RulerStrip> strips = slider::RulerStrips(10, 2, 128);
    ASSERT_EQ(strips.size(), 21u);
    EXPECT_EQ(strips[0], (RulerStrip{0, 8, 0, 8}));
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(strips[i], (RulerStrip{2 + 6 * i, 8 + 6 * i, 2, 8})) << i;
    EXPECT_EQ(strips[20], (RulerStrip{122, 128, 4, 10}));

    // The player window's: 10 pixels, ends of 1, to 155 pixels.
    strips = slider::RulerStrips(10, 1, 155);
    ASSERT_EQ(strips.size(), 20u);
    EXPECT_EQ(strips[18], (RulerStrip{145, 153, 1, 9}));
    EXPECT_EQ(strips[19], (RulerStrip{153, 155, 8, 10}));
}

TEST(SliderGeometry, ShortAndDegenerateRulers) {
    struct Case {
        int image, edge, target;
        std::vector<RulerStrip> expected;
    };
    const Case cases[] = {
        // Shorter than one middle section and both ends: the leading part cut.
        {10, 2, 7, {{0, 7, 0, 7}}},
        {10, 2, 0, {}},
        // No middle section: nothing to repeat.
        {10, 5, 100, {}},
        {4, 2, 100, {}},
        {10, 7, 100, {}},
        // Exactly one middle section and both ends: two strips.
        {10, 2, 10, {{0, 8, 0, 8}, {8, 10, 8, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider::RulerStrips(c.image, c.edge, c.target), c.expected)
            << c.image << " edge " << c.edge << " to " << c.target;
}

} // namespace
} // namespace test
