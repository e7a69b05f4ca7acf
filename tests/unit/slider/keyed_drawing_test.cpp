// Keyed drawing, pixel for pixel against a reference drawn here.
#include "keyed_drawing.h"

#include "ui/raster_canvas.h"

#include <gtest/gtest.h>

namespace test {
namespace {

constexpr ui::Pixel kKey = 0x808000;

// A 7 x 5 image: a key-coloured frame around numbered pixels, and a key
// pixel in the middle.
ui::Bitmap KeyedImage() {
    // The numbered pixels have 200 in their second channel and the key has 0x80, so none of them
    // can be mistaken for the key. Pixel (2, 3), for example, holds 20, 200, 30.
    ui::Bitmap image(7, 5, kKey);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            image.Set(x, y,
                      ui::MakePixel(static_cast<std::uint8_t>(10 * x), 200,
                                    static_cast<std::uint8_t>(10 * y)));
    // Set after the loops, which would otherwise paint over it. It shows that the key is skipped
    // inside the image as well as at its frame.
    image.Set(3, 2, kKey);
    return image;
}

// A surface where every pixel differs from its neighbours.
ui::Bitmap Surface() {
    // The third channel is 77 here and at most 30 in the image's numbered pixels, so a drawn pixel
    // always differs from the surface under it.
    ui::Bitmap surface(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            surface.Set(
                x, y,
                ui::MakePixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77));
    return surface;
}

// The reference: each pixel of the effective source rectangle that is not
// the key replaces the surface's pixel under it.
ui::Bitmap Reference(int x, int y, ui::Rect source, const ui::Bitmap& image) {
    // The source must already lie within the image: only the target position is checked below.
    ui::Bitmap out = Surface();
    for (int sy = source.top; sy < source.bottom; ++sy)
        for (int sx = source.left; sx < source.right; ++sx) {
            int tx = x + sx - source.left, ty = y + sy - source.top;
            // Drawn at (-3, -2), source pixel (4, 3) lands on (1, 1), while column 2 would land on
            // -1 and is skipped.
            if (tx < 0 || ty < 0 || tx >= out.Width() || ty >= out.Height()) continue;
            if (image.At(sx, sy) != kKey) out.Set(tx, ty, image.At(sx, sy));
        }
    return out;
}

TEST(KeyedDrawing, DrawsEveryPixelButTheKeyColour) {
    struct Case {
        const char* what;
        int x, y;
        ui::Rect rect;      // as passed
        ui::Rect effective; // what is drawn
    };
    // A rectangle with no width or no height stands for the whole image, even when its other
    // numbers are not zero. One that reaches too far is cut to the image: {4, 2, 20, 30} draws {4,
    // 2, 7, 5}.
    const Case cases[] = {
        {"an empty rectangle: the whole image", 2, 1, {0, 0, 0, 0}, {0, 0, 7, 5}},
        {"a part", 3, 3, {2, 1, 5, 3}, {2, 1, 5, 3}},
        {"a part reaching past the image", 0, 0, {4, 2, 20, 30}, {4, 2, 7, 5}},
        {"a zero-wide part: the whole image", 1, 1, {3, 1, 3, 4}, {0, 0, 7, 5}},
        {"a zero-high part: the whole image", 1, 1, {1, 4, 5, 4}, {0, 0, 7, 5}},
        {"past the surface's right and bottom", 8, 6, {0, 0, 0, 0}, {0, 0, 7, 5}},
        {"left of and above the surface", -3, -2, {0, 0, 0, 0}, {0, 0, 7, 5}},
        {"the right half, as a pressed thumb", 0, 0, {3, 0, 7, 5}, {3, 0, 7, 5}},
    };
    const ui::Bitmap image = KeyedImage();
    for (const Case& c : cases) {
        ui::Bitmap surface = Surface();
        ui::RasterCanvas canvas(surface);
        slider::DrawKeyedRect(canvas, c.x, c.y, c.rect, image, ui::Color::FromPixel(kKey));
        EXPECT_TRUE(surface == Reference(c.x, c.y, c.effective, image)) << c.what;
        // The image is shared by all rows, so a change made by one call would spoil the rows after
        // it.
        EXPECT_TRUE(image == KeyedImage()) << c.what << ": the caller's image changed";
    }
}

TEST(KeyedDrawing, DrawKeyedImageDrawsTheWholeImage) {
    const ui::Bitmap image = KeyedImage();
    ui::Bitmap surface = Surface();
    ui::RasterCanvas canvas(surface);
    slider::DrawKeyedImage(canvas, 4, 2, image, ui::Color::FromPixel(kKey));
    // At (4, 2) the 7 x 5 image ends at column 11 and row 7, inside the 12 x 9 surface, so nothing
    // is clipped.
    EXPECT_TRUE(surface == Reference(4, 2, {0, 0, 7, 5}, image));
}

TEST(KeyedDrawing, NothingToDrawLeavesTheSurface) {
    struct Case {
        const char* what;
        ui::Bitmap image;
        ui::Rect rect;
    };
    // The second rectangle has a width of 3 but starts at column 9 of a 7-pixel image. It is empty
    // only after being cut, and must not be taken for the whole image as a zero-wide one is.
    const Case cases[] = {
        {"an empty image", ui::Bitmap(), {0, 0, 0, 0}},
        {"a part beyond the image's width", KeyedImage(), {9, 0, 12, 5}},
        {"an image all of the key colour", ui::Bitmap(4, 4, kKey), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ui::Bitmap surface = Surface();
        ui::RasterCanvas canvas(surface);
        slider::DrawKeyedRect(canvas, 1, 1, c.rect, c.image, ui::Color::FromPixel(kKey));
        EXPECT_TRUE(surface == Surface()) << c.what;
    }
}

} // namespace
} // namespace test
