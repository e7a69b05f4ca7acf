#pragma once

#include "ui/bitmap.h"
#include "ui/geometry.h"

namespace ui {

// The raster operations of a blit, as source S and destination D combine:
// Copy S, And S&D, Or S|D, Invert S^D, NotSource ~S.
enum class RasterOp { Copy, And, Or, Invert, NotSource };

// Combines the source rectangle of `source` into `target` with its top-left
// corner at (x, y); both sides are clipped. Whole rows at a time.
void RasterBlit(Bitmap& target, int x, int y, const Bitmap& source, const Rect& sourceRect,
                RasterOp op);
void RasterFill(Bitmap& target, const Rect& rect, Pixel pixel);
// Inverts every pixel of the rectangle (clipped).
void RasterInvert(Bitmap& target, const Rect& rect);

// A one-bit mask of the source rectangle (clipped to the source): white
// (all bits set) where the pixel equals the key colour, black elsewhere.
// Its depth is 1 bit.
Bitmap KeyColorMask(const Bitmap& source, const Rect& sourceRect, Pixel key);

// Clips a rectangle to the bitmap.
Rect ClipTo(const Bitmap& bitmap, const Rect& rect);

} // namespace ui
