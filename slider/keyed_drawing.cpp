/*
 * Draws an image without the pixels of one colour, using raster operations on whole rectangles
 * instead of a loop over pixels. Both Draw functions end in KeyedBlit, which cuts the source to
 * the image and merges it with what the canvas already shows.
 */
#include "keyed_drawing.h"

#include "ui/raster_ops.h"

#include <algorithm>

namespace slider {

void DrawKeyedRect(ui::Canvas& canvas, int x, int y, const ui::Rect& source,
                   const ui::Bitmap& image, ui::Color key) {
    KeyedBlit(canvas, x, y, image, source, key.ToPixel());
}

void DrawKeyedImage(ui::Canvas& canvas, int x, int y, const ui::Bitmap& image, ui::Color key) {
    DrawKeyedRect(canvas, x, y, {0, 0, 0, 0}, image, key);
}

void KeyedBlit(ui::Canvas& canvas, int x, int y, const ui::Bitmap& image, const ui::Rect& source,
               ui::Pixel key) {
    if (image.Empty()) return;
    int width = std::min(source.right - source.left, image.Width() - source.left);
    int height = std::min(source.bottom - source.top, image.Height() - source.top);
    ui::Rect area = ui::Rect::FromSize(source.left, source.top, width, height);
    // A source that starts at the image's right edge also lands here: left 32 in an image 32 wide
    // gives width 0, and the whole image is drawn.
    if (width == 0 || height == 0) area = {0, 0, image.Width(), image.Height()};
    area = ui::ClipTo(image, area);
    if (area.IsEmpty()) return;

    // The source area by itself, so that the masks line up with it.
    ui::Bitmap part(area.Width(), area.Height());
    ui::RasterBlit(part, 0, 0, image, area, ui::RasterOp::Copy);
    const ui::Rect whole{0, 0, part.Width(), part.Height()};
    // The mask has all bits set where the key colour is and none elsewhere, so its inverse clears
    // just the key pixels of the part.
    ui::Bitmap mask = ui::KeyColorMask(part, whole, key);
    ui::Bitmap opaque(part.Width(), part.Height());
    ui::RasterBlit(opaque, 0, 0, mask, whole, ui::RasterOp::NotSource);
    ui::RasterBlit(part, 0, 0, opaque, whole, ui::RasterOp::And);

    ui::Bitmap scratch = canvas.ReadRect(ui::Rect::FromSize(x, y, part.Width(), part.Height()));
    // A key pixel comes out as (surface AND ones) OR 0, the surface itself; any other as (surface
    // AND 0) OR source, the source.
    ui::RasterBlit(scratch, 0, 0, mask, whole, ui::RasterOp::And);
    ui::RasterBlit(scratch, 0, 0, part, whole, ui::RasterOp::Or);
    canvas.Blit(x, y, scratch, whole, ui::RasterOp::Copy);
}

} // namespace slider
