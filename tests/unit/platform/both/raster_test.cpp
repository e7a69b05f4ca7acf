/*
 * Draws on bitmaps a few pixels wide and compares single pixels or whole bitmaps, so each
 * expectation can be worked out by hand. Raster operations come first, since the keyed composition
 * is built from several blits in a row. The canvas tests then draw through a RasterCanvas that
 * writes into the bitmap it was given, with pen, brush and font set before the call that uses
 * them. The last test checks the integer form of colours and their names.
 */
#include "ui/raster_canvas.h"
#include "ui/raster_ops.h"

#include <gtest/gtest.h>

namespace test {
namespace {

constexpr ui::Pixel kOlive = ui::MakePixel(128, 128, 0);

TEST(RasterOps, EachOperationCombinesSourceAndTarget) {
    // The two values overlap only partly in each byte, so the five results all differ: Copy
    // F0F00F, And F00003, Or FFFF3F, Invert 0FFF3C, NotSource 0F0FF0. A mix-up of two operations
    // therefore cannot pass.
    const ui::Pixel s = 0x00F0F00Fu, d = 0x00FF0F33u;
    struct Case {
        ui::RasterOp op;
        ui::Pixel expected;
    } cases[] = {{ui::RasterOp::Copy, s},
                 {ui::RasterOp::And, s & d},
                 {ui::RasterOp::Or, s | d},
                 {ui::RasterOp::Invert, s ^ d},
                 {ui::RasterOp::NotSource, ~s & 0xFFFFFFu}};
    for (const Case& c : cases) {
        // Only the middle of three pixels is written; the outer two show a blit that runs over on
        // either side.
        ui::Bitmap target(3, 1, d);
        ui::RasterBlit(target, 1, 0, ui::Bitmap(1, 1, s), {0, 0, 1, 1}, c.op);
        EXPECT_EQ(target.At(1, 0), c.expected) << static_cast<int>(c.op);
        EXPECT_EQ(target.At(0, 0), d);
        EXPECT_EQ(target.At(2, 0), d);
    }
}

TEST(RasterOps, BlitsAreClippedOnBothSides) {
    ui::Bitmap source(4, 4);
    // Each pixel holds 10 * y + x, so a value names its origin: 12 was copied from x 2, y 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.Set(x, y, static_cast<ui::Pixel>(10 * y + x));
    // Clipping must not shift the picture. With the target at (-2, -1), pixel (0, 0) takes source
    // (2, 1), which is 12. A source rect starting at (-1, -1) puts source (1, 1), which is 11, at
    // (2, 2), while (0, 0) has no source pixel and keeps 99.
    struct Case {
        const char* what;
        int x, y;
        ui::Rect from;
        int probeX, probeY;
        ui::Pixel expected;
    } cases[] = {
        {"negative target", -2, -1, {0, 0, 4, 4}, 0, 0, 12},
        {"past the right edge", 2, 0, {0, 0, 4, 4}, 2, 1, 10},
        {"source rect outside the source", 0, 0, {-1, -1, 2, 2}, 0, 0, 99},
        {"source rect partly outside keeps placement", 0, 0, {-1, -1, 2, 2}, 2, 2, 11},
    };
    for (const Case& c : cases) {
        ui::Bitmap target(3, 3, 99);
        ui::RasterBlit(target, c.x, c.y, source, c.from, ui::RasterOp::Copy);
        EXPECT_EQ(target.At(c.probeX, c.probeY), c.expected) << c.what;
    }
    ui::Bitmap target(3, 3, 99);
    // The first blit lies wholly off the target and the second has its right and bottom edges
    // before its left and top; neither may change a pixel.
    ui::RasterBlit(target, 50, 50, source, {0, 0, 4, 4}, ui::RasterOp::Copy);
    ui::RasterBlit(target, 0, 0, source, {3, 3, 1, 1}, ui::RasterOp::Copy);
    EXPECT_EQ(target, ui::Bitmap(3, 3, 99));
}

TEST(RasterOps, KeyColourMaskAndTheKeyedComposition) {
    // o r o / r o r with olive as the key.
    ui::Bitmap image(3, 2, kOlive);
    image.Set(1, 0, ui::MakePixel(255, 0, 0));
    image.Set(0, 1, ui::MakePixel(255, 0, 0));
    image.Set(2, 1, ui::MakePixel(0, 0, 255));
    // The mask is white where the image has the key colour and black elsewhere.
    ui::Bitmap mask = ui::KeyColorMask(image, {0, 0, 3, 2}, kOlive);
    EXPECT_EQ(mask.Depth(), ui::PixelDepth::Bits1);
    EXPECT_EQ(mask.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(mask.At(1, 0), 0u);
    EXPECT_EQ(mask.At(2, 1), 0u);
    // The source is 3 wide and the rectangle starts at x 1, so 3 - 1 = 2 columns remain.
    EXPECT_EQ(ui::KeyColorMask(image, {1, 0, 9, 9}, kOlive).Width(), 2) << "clipped to the source";

    // Target AND mask, then OR (source AND NOT mask): key pixels show the background.
    const ui::Pixel back = ui::MakePixel(1, 2, 3);
    ui::Bitmap target(3, 2, back);
    ui::Bitmap notMask(3, 2);
    ui::RasterBlit(notMask, 0, 0, mask, {0, 0, 3, 2}, ui::RasterOp::NotSource);
    // A copy is blackened because the loop below still compares against the untouched image.
    ui::Bitmap cleared = image;
    // Key pixels must be black before the final Or. Left olive, they would mix with the
    // background: (128, 128, 0) or (1, 2, 3) gives (129, 130, 3).
    ui::RasterBlit(cleared, 0, 0, notMask, {0, 0, 3, 2}, ui::RasterOp::And);
    // This has to come before the Or: it blackens the places the picture will fill, and run
    // afterwards it would wipe the picture out.
    ui::RasterBlit(target, 0, 0, mask, {0, 0, 3, 2}, ui::RasterOp::And);
    ui::RasterBlit(target, 0, 0, cleared, {0, 0, 3, 2}, ui::RasterOp::Or);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.At(x, y), image.At(x, y) == kOlive ? back : image.At(x, y))
                << x << "," << y;
}

TEST(RasterCanvas, ShapesUsePenAndBrush) {
    ui::Bitmap b(6, 5, 0);
    ui::RasterCanvas canvas(b);
    canvas.SetBrush({ui::colors::Silver, ui::BrushStyle::Solid});
    canvas.SetPen({ui::colors::Red, 1, ui::PenStyle::Solid});
    // Right and bottom are exclusive, so the outline's last column is 4 and its last row 3.
    canvas.Rectangle({1, 1, 5, 4});
    const ui::Pixel red = ui::colors::Red.ToPixel(), silver = ui::colors::Silver.ToPixel();
    EXPECT_EQ(b.At(1, 1), red);
    EXPECT_EQ(b.At(4, 3), red) << "the outline lies inside the rectangle";
    EXPECT_EQ(b.At(2, 2), silver);
    EXPECT_EQ(b.At(5, 4), 0u);

    canvas.SetBrush({ui::colors::Lime, ui::BrushStyle::Solid});
    // The frame takes its colour from the brush, not from the red pen, and leaves the inside
    // alone.
    canvas.FrameRect({0, 0, 6, 5});
    EXPECT_EQ(b.At(5, 4), ui::colors::Lime.ToPixel());
    EXPECT_EQ(b.At(2, 2), silver);

    canvas.SetBrush({ui::colors::Lime, ui::BrushStyle::Clear});
    canvas.FillRect({0, 0, 6, 5});
    EXPECT_EQ(b.At(2, 2), silver) << "a clear brush fills nothing";

    canvas.SetBrush({ui::Color::System(ui::SystemColor::ButtonFace), ui::BrushStyle::Solid});
    // Only pixel (0, 0) of this rectangle lies on the surface.
    canvas.FillRect({-3, -3, 1, 1});
    EXPECT_EQ(b.At(0, 0), ui::Color::System(ui::SystemColor::ButtonFace).ToPixel());
}

TEST(RasterCanvas, FocusRectangleIsAnInversionThatUndoesItself) {
    ui::Bitmap b(7, 6, ui::MakePixel(10, 20, 30));
    ui::Bitmap before = b;
    ui::RasterCanvas canvas(b);
    canvas.DrawFocusRect({1, 1, 6, 5});
    EXPECT_NE(b, before);
    EXPECT_EQ(b.At(3, 3), before.At(3, 3)) << "the inside stays";
    EXPECT_EQ(b.At(1, 1), ~before.At(1, 1) & 0xFFFFFFu);
    EXPECT_EQ(b.At(2, 1), before.At(2, 1)) << "dotted";
    // Inverting the same dots twice restores them, so erasing needs no saved background but does
    // need the identical rectangle.
    canvas.DrawFocusRect({1, 1, 6, 5});
    EXPECT_EQ(b, before);
}

TEST(RasterCanvas, TextIsRecordedWithFontColourAndPosition) {
    ui::Bitmap b(50, 20, 0);
    ui::Bitmap before = b;
    ui::RasterCanvas canvas(b);
    ui::Font font;
    font.name = "Small Fonts";
    font.height = 9;
    font.color = ui::colors::Lime;
    canvas.SetFont(font);
    canvas.SetBrush({ui::colors::Black, ui::BrushStyle::Clear});
    canvas.TextOut(40, 6, "Len");
    canvas.TextOut(2, 3, "Стоп");
    EXPECT_EQ(b, before) << "text is not drawn";
    ASSERT_EQ(canvas.Texts().size(), 2u);
    EXPECT_EQ(canvas.Texts()[0].text, "Len");
    EXPECT_EQ(canvas.Texts()[0].x, 40);
    EXPECT_EQ(canvas.Texts()[0].font, font);
    // Opaque follows the brush in force when the text was put out; a clear brush gives false.
    EXPECT_FALSE(canvas.Texts()[0].opaque);
    // Width counts characters, not bytes: the word has 4 letters but 8 bytes in UTF-8. The height
    // is the font's, even for empty text.
    EXPECT_EQ(canvas.TextExtent("Стоп"), (ui::Size{4 * ui::RasterCanvas::TextCharWidth(font), 9}));
    EXPECT_EQ(canvas.TextExtent(""), (ui::Size{0, 9}));
}

TEST(RasterCanvas, CopyRectReadRectAndIcons) {
    ui::Bitmap a(4, 4, 1), b(4, 4, 2);
    a.Set(3, 3, 7);
    ui::RasterCanvas ca(a), cb(b);
    // Source (3, 3) lands on (1, 1); pixel (2, 2) is just beyond the exclusive edge.
    cb.CopyRect({0, 0, 2, 2}, ca, {2, 2, 4, 4});
    EXPECT_EQ(b.At(1, 1), 7u);
    EXPECT_EQ(b.At(2, 2), 2u);
    ui::Bitmap area = ca.ReadRect({3, 3, 5, 5});
    EXPECT_EQ(area.At(0, 0), 7u);
    EXPECT_EQ(area.At(1, 1), 0u) << "outside the surface reads black";

    // A 1 in the second argument marks a transparent pixel, so only the right-hand pixel is
    // painted.
    ui::Icon icon(ui::Bitmap(2, 1, 5), {1, 0});
    // At x -1 the transparent pixel falls off the surface and the painted one lands on column 0.
    ca.DrawIcon(-1, 0, icon);
    ca.DrawIcon(2, 0, icon);
    EXPECT_EQ(a.At(0, 0), 5u);
    EXPECT_EQ(a.At(2, 0), 1u) << "transparent pixel";
    EXPECT_EQ(a.At(3, 0), 5u);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(Color, StoredFormRoundTripsAndNamesCoverTheWindowsColours) {
    for (const auto& [name, value] : ui::ColorIdents())
        EXPECT_EQ(ui::Color::FromInt(value).ToInt(), value) << name;
    auto find = [](const std::string& n) {
        for (const auto& [name, value] : ui::ColorIdents())
            if (name == n) return ui::Color::FromInt(value);
        // The lookup records a failure and returns a default colour, so the remaining names are
        // still checked.
        ADD_FAILURE() << n;
        return ui::Color();
    };
    EXPECT_EQ(find("Olive"), ui::colors::Olive);
    EXPECT_EQ(ui::colors::Olive.ToInt(), 0x008080) << "stored as 0x00BBGGRR";
    EXPECT_EQ(find("TooltipBackground"), ui::Color::System(ui::SystemColor::TooltipBackground));
    for (const char* n :
         {"WindowText", "ButtonFace", "ButtonHighlight", "Highlight", "HighlightText"})
        EXPECT_TRUE(find(n).IsSystem()) << n;
    EXPECT_EQ(ui::Color::FromInt(static_cast<std::int32_t>(0x800000FFu)), ui::colors::Black)
        << "an unknown system colour reads as black";
}

} // namespace
} // namespace test
