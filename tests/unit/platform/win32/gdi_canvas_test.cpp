/*
 * Checks the GDI canvas by drawing into memory surfaces and reading the pixels back. Where the
 * result must be exact, the same drawing runs on the raster canvas and both bitmaps have to be
 * equal. Text has no such twin here, so its tests look at extents and at which colours turn up.
 */
#include "ui/raster_canvas.h"
#include "win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

constexpr ui::Pixel kOlive = ui::MakePixel(128, 128, 0);

// Pixels where x + y divides by 3 stay olive, the key colour. The others have blue 200, so none of
// them can equal olive by chance: (1, 0) becomes (40, 0, 200).
ui::Bitmap Picture() {
    ui::Bitmap b(5, 4, kOlive);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if ((x + y) % 3)
                b.Set(x, y,
                      ui::MakePixel(static_cast<std::uint8_t>(40 * x),
                                    static_cast<std::uint8_t>(60 * y), 200));
    return b;
}

// Runs the same drawing on a raster canvas and on a GDI memory surface that
// start from the same pixels, and compares the results.
void ExpectSameOnBoth(const char* what, const std::function<void(ui::Canvas&)>& draw) {
    // A gradient in which no two pixels are alike, so a drawing shifted by one pixel shows up. The
    // largest values, 11 * 20 = 220 and 8 * 25 = 200, still fit a byte.
    ui::Bitmap start(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            start.Set(x, y,
                      ui::MakePixel(static_cast<std::uint8_t>(x * 20),
                                    static_cast<std::uint8_t>(y * 25), 77));
    ui::Bitmap raster = start;
    ui::RasterCanvas rc(raster);
    draw(rc);
    ui::GdiMemorySurface surface(12, 9);
    surface.Load(start);
    draw(surface.Canvas());
    EXPECT_EQ(surface.Contents(), raster) << what;
}

TEST(GdiCanvas, DrawsTheSamePixelsAsTheRasterCanvas) {
    ExpectSameOnBoth("fill", [](ui::Canvas& c) {
        c.SetBrush({ui::colors::Red, ui::BrushStyle::Solid});
        c.FillRect({2, 1, 9, 5});
    });
    ExpectSameOnBoth("frame", [](ui::Canvas& c) {
        c.SetBrush({ui::colors::Lime, ui::BrushStyle::Solid});
        c.FrameRect({1, 1, 10, 8});
    });
    ExpectSameOnBoth("rectangle", [](ui::Canvas& c) {
        c.SetPen({ui::colors::Black, 1, ui::PenStyle::Solid});
        c.SetBrush({ui::colors::Silver, ui::BrushStyle::Solid});
        c.Rectangle({0, 0, 7, 6});
    });
    for (ui::RasterOp op : {ui::RasterOp::Copy, ui::RasterOp::And, ui::RasterOp::Or,
                            ui::RasterOp::Invert, ui::RasterOp::NotSource})
        ExpectSameOnBoth("blit", [op](ui::Canvas& c) {
            // The source rectangle holds edges, not a size: 4 by 3 pixels are taken, starting at
            // (1, 1).
            c.Blit(3, 2, Picture(), {1, 1, 5, 4}, op);
        });
    ExpectSameOnBoth("clipped blit", [](ui::Canvas& c) {
        // Hangs over two sides: source columns 2 to 4 land on 0 to 2, and only the first two rows
        // fit on rows 7 and 8.
        c.Blit(-2, 7, Picture(), {0, 0, 5, 4}, ui::RasterOp::Copy);
    });
    ExpectSameOnBoth("keyed draw", [](ui::Canvas& c) {
        ui::Bitmap image = Picture();
        // Draws the picture without its olive pixels by raster operations alone. The inverted mask
        // blackens those pixels in the image, the mask blackens the other ones in the copied
        // background, and Or then joins the two halves without mixing colours.
        ui::Bitmap mask = ui::KeyColorMask(image, {0, 0, 5, 4}, kOlive);
        ui::Bitmap scratch = c.ReadRect({4, 3, 9, 7});
        ui::Bitmap cleared = image;
        ui::Bitmap notMask(5, 4);
        ui::RasterBlit(notMask, 0, 0, mask, {0, 0, 5, 4}, ui::RasterOp::NotSource);
        ui::RasterBlit(cleared, 0, 0, notMask, {0, 0, 5, 4}, ui::RasterOp::And);
        ui::RasterBlit(scratch, 0, 0, mask, {0, 0, 5, 4}, ui::RasterOp::And);
        ui::RasterBlit(scratch, 0, 0, cleared, {0, 0, 5, 4}, ui::RasterOp::Or);
        c.Draw(4, 3, scratch);
    });
    ExpectSameOnBoth("icon", [](ui::Canvas& c) {
        c.DrawIcon(1, 1, ui::Icon(ui::Bitmap(2, 2, 0x123456), {1, 0, 0, 1}));
    });
}

TEST(GdiCanvas, FocusRectangleUndoesItselfAndTextHasAnExtent) {
    ui::GdiMemorySurface surface(20, 12);
    ui::Bitmap before = surface.Contents();
    surface.Canvas().DrawFocusRect({2, 2, 18, 10});
    EXPECT_NE(surface.Contents(), before);
    // Drawing the same rectangle again must restore each pixel, so the coordinates have to match
    // the first call.
    surface.Canvas().DrawFocusRect({2, 2, 18, 10});
    EXPECT_EQ(surface.Contents(), before);

    ui::Font font;
    font.height = 13;
    surface.Canvas().SetFont(font);
    ui::Size one = surface.Canvas().TextExtent("W");
    ui::Size three = surface.Canvas().TextExtent("Стоп");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(three.width, one.width);
    EXPECT_GE(three.height, 13);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(GdiCanvas, TextIsDrawnInTheFontColourOnTheBrush) {
    ui::GdiMemorySurface surface(40, 20);
    ui::GdiCanvas& canvas = surface.Canvas();
    canvas.SetBrush({ui::colors::White, ui::BrushStyle::Solid});
    canvas.FillRect({0, 0, 40, 20});
    ui::Font font;
    font.height = 13;
    font.color = ui::colors::Red;
    canvas.SetFont(font);
    // Changed after the white fill, so yellow can only come from the text's background.
    canvas.SetBrush({ui::colors::Yellow, ui::BrushStyle::Solid});
    canvas.TextOut(2, 2, "WM");
    ui::Bitmap drawn = surface.Contents();
    int red = 0, yellow = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Counts exact matches only; blended edge pixels count for neither colour, hence the
            // loose checks below.
            red += drawn.At(x, y) == ui::colors::Red.ToPixel();
            yellow += drawn.At(x, y) == ui::colors::Yellow.ToPixel();
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(yellow, 0) << "an opaque brush fills behind the text";
    // The far corner stays white, so the text's background did not spread over the surface.
    EXPECT_EQ(drawn.At(39, 19), ui::colors::White.ToPixel());
}

} // namespace
} // namespace test
