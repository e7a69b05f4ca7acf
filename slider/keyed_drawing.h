#pragma once

#include "ui/canvas.h"
#include "ui/color.h"

// Drawing with a key colour: the pixels of an image that equal the key
// leave the surface beneath unchanged. The caller's image is never changed.
namespace slider {

// Draws the source rectangle of the image with its top-left corner at
// (x, y), at its natural size. The rectangle is cut to the image; a
// rectangle that comes out 0 wide or high stands for the whole image.
void DrawKeyedRect(ui::Canvas& canvas, int x, int y, const ui::Rect& source,
                   const ui::Bitmap& image, ui::Color key);
// The whole image.
void DrawKeyedImage(ui::Canvas& canvas, int x, int y, const ui::Bitmap& image, ui::Color key);

// The raster work behind both: the destination area is read into a scratch
// picture, the key mask ANDed over it, the source with its key pixels
// cleared ORed over that, and the result copied back in one blit, so that
// the surface never shows a half-drawn image.
void KeyedBlit(ui::Canvas& canvas, int x, int y, const ui::Bitmap& image, const ui::Rect& source,
               ui::Pixel key);

} // namespace slider
