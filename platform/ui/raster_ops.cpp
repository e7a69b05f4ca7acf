/*
 * Works on bitmap pixels row by row: blits with a raster operation, fills, inversion and a mask
 * built from a key colour. Rectangles go through ClipTo first, which lets the loops walk raw row
 * pointers without testing bounds again. A blit is cut twice, by the source through ClipTo and
 * then by the target edges.
 */
#include "ui/raster_ops.h"

#include <algorithm>

namespace ui {

namespace {
constexpr Pixel kRgb = 0xFFFFFFu;

template <class Op> void RowLoop(Pixel* d, const Pixel* s, int n, Op op) {
    for (int i = 0; i < n; ++i)
        d[i] = op(s[i], d[i]) & kRgb;
}
} // namespace

// A rectangle with nothing left after the cut comes back as the default one, so callers do not
// have to deal with edges that crossed over.
Rect ClipTo(const Bitmap& bitmap, const Rect& rect) {
    Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, bitmap.Width()),
           std::min(rect.bottom, bitmap.Height())};
    if (r.IsEmpty()) return {};
    return r;
}

void RasterBlit(Bitmap& target, int x, int y, const Bitmap& source, const Rect& sourceRect,
                RasterOp op) {
    Rect src = ClipTo(source, sourceRect);
    if (src.IsEmpty()) return;
    // Keep the target position of the clipped source's corner.
    x += src.left - sourceRect.left;
    y += src.top - sourceRect.top;
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + src.Width(), target.Width());
    int bottom = std::min(y + src.Height(), target.Height());
    if (right <= left || bottom <= top) return;
    const int n = right - left;
    for (int row = top; row < bottom; ++row) {
        Pixel* d = target.Row(row) + left;
        // Skips the source pixels cut off at the target's edge: with x = -3, left is 0 and left -
        // x starts three pixels into the source row.
        const Pixel* s = source.Row(src.top + row - y) + src.left + (left - x);
        switch (op) {
        case RasterOp::Copy:
            std::copy(s, s + n, d);
            break;
        case RasterOp::And:
            RowLoop(d, s, n, [](Pixel a, Pixel b) { return a & b; });
            break;
        case RasterOp::Or:
            RowLoop(d, s, n, [](Pixel a, Pixel b) { return a | b; });
            break;
        case RasterOp::Invert:
            RowLoop(d, s, n, [](Pixel a, Pixel b) { return a ^ b; });
            break;
        case RasterOp::NotSource:
            // The complement also sets the bits above the colour, which RowLoop masks off:
            // 0x0000FF becomes 0xFFFF00.
            RowLoop(d, s, n, [](Pixel a, Pixel) { return ~a; });
            break;
        }
    }
}

void RasterFill(Bitmap& target, const Rect& rect, Pixel pixel) {
    Rect r = ClipTo(target, rect);
    for (int row = r.top; row < r.bottom; ++row)
        std::fill(target.Row(row) + r.left, target.Row(row) + r.right, pixel & kRgb);
}

void RasterInvert(Bitmap& target, const Rect& rect) {
    Rect r = ClipTo(target, rect);
    for (int row = r.top; row < r.bottom; ++row)
        for (Pixel* p = target.Row(row) + r.left; p != target.Row(row) + r.right; ++p)
            *p = ~*p & kRgb;
}

Bitmap KeyColorMask(const Bitmap& source, const Rect& sourceRect, Pixel key) {
    Rect r = ClipTo(source, sourceRect);
    Bitmap mask(r.Width(), r.Height());
    // Key and pixel are both masked, so bits above the low 24 cannot spoil a match.
    key &= kRgb;
    for (int row = 0; row < mask.Height(); ++row) {
        const Pixel* s = source.Row(r.top + row) + r.left;
        Pixel* d = mask.Row(row);
        for (int i = 0; i < mask.Width(); ++i)
            d[i] = (s[i] & kRgb) == key ? kRgb : 0;
    }
    mask.SetDepth(PixelDepth::Bits1);
    mask.SetPalette({0, kRgb});
    return mask;
}

} // namespace ui
