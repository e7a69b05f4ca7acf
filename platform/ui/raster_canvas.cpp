/*
 * Draws shapes, bitmaps and icons straight into the target bitmap, while text is only appended to
 * a list of records. Fills take their colour from the current brush and outlines from the pen,
 * except FrameRect, which uses the brush. Text measuring depends on the font alone, so results do
 * not vary with installed fonts.
 */
#include "ui/raster_canvas.h"

#include "sys/utf8.h"

#include <algorithm>

namespace ui {

namespace {

void Frame(Bitmap& b, const Rect& r, int width, Pixel p) {
    if (r.IsEmpty() || width <= 0) return;
    // Halves are rounded up so that a thick frame covers the whole rectangle: width 10 on 5 by 3
    // becomes 2, and the top and bottom bands fill all three rows.
    int w = std::min({width, (r.Width() + 1) / 2, (r.Height() + 1) / 2});
    RasterFill(b, {r.left, r.top, r.right, r.top + w}, p);
    RasterFill(b, {r.left, r.bottom - w, r.right, r.bottom}, p);
    // The sides run between the two bands, so the corners belong to the bands.
    RasterFill(b, {r.left, r.top + w, r.left + w, r.bottom - w}, p);
    RasterFill(b, {r.right - w, r.top + w, r.right, r.bottom - w}, p);
}

} // namespace

int RasterCanvas::TextCharWidth(const Font& font) {
    // Height 13 gives 7; the lower limit keeps the width positive for a zero or negative height.
    return std::max(1, (font.height + 1) / 2);
}

void RasterCanvas::FillRect(const Rect& rect) {
    if (CurrentBrush().style == BrushStyle::Clear) return;
    RasterFill(m_target, rect, CurrentBrush().color.ToPixel());
}

void RasterCanvas::FrameRect(const Rect& rect) {
    if (CurrentBrush().style == BrushStyle::Clear) return;
    Frame(m_target, rect, 1, CurrentBrush().color.ToPixel());
}

void RasterCanvas::Rectangle(const Rect& rect) {
    if (rect.IsEmpty()) return;
    const Pen& pen = CurrentPen();
    // A clear pen takes no room, so the fill reaches the edges; a solid pen is at least one pixel
    // wide. With width 2, a 10 by 10 rectangle has a 6 by 6 fill.
    int w = pen.style == PenStyle::Clear ? 0 : std::max(pen.width, 1);
    if (CurrentBrush().style != BrushStyle::Clear)
        RasterFill(m_target, {rect.left + w, rect.top + w, rect.right - w, rect.bottom - w},
                   CurrentBrush().color.ToPixel());
    if (w > 0) Frame(m_target, rect, w, pen.color.ToPixel());
}

void RasterCanvas::DrawFocusRect(const Rect& rect) {
    if (rect.IsEmpty()) return;
    // Every other pixel along the frame, counted from the surface's origin,
    // so that two overlapping calls cancel exactly.
    auto flip = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= m_target.Width() || y >= m_target.Height()) return;
        // Inverts the low 24 bits: 0x0000FF becomes 0xFFFF00, and a second call turns it back.
        if (((x + y) & 1) == 0) m_target.Set(x, y, ~m_target.At(x, y) & 0xFFFFFFu);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        flip(x, rect.top);
        // In a rectangle one row high both edges are the same row, and a second flip would undo
        // the first.
        if (rect.bottom - 1 != rect.top) flip(x, rect.bottom - 1);
    }
    // The corners were already flipped with the rows above, so both ends are skipped.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        flip(rect.left, y);
        if (rect.right - 1 != rect.left) flip(rect.right - 1, y);
    }
}

void RasterCanvas::TextOut(int x, int y, const std::string& text) {
    bool opaque = CurrentBrush().style != BrushStyle::Clear;
    // Font and brush are recorded as they are now; later changes to the canvas do not affect the
    // record.
    m_texts.push_back({x, y, text, CurrentFont(), opaque, CurrentBrush().color, std::nullopt});
}

void RasterCanvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
    bool opaque = CurrentBrush().style != BrushStyle::Clear;
    m_texts.push_back({x, y, text, CurrentFont(), opaque, CurrentBrush().color, clip});
}

Size RasterCanvas::TextExtent(const std::string& text) {
    const Font& font = CurrentFont();
    // Counts characters, not bytes: two Cyrillic letters take four bytes but measure 14 by 13 in a
    // font of height 13.
    return {static_cast<int>(sys::Utf8Length(text)) * TextCharWidth(font), font.height};
}

void RasterCanvas::Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) {
    RasterBlit(m_target, x, y, source, sourceRect, op);
}

Bitmap RasterCanvas::ReadRect(const Rect& rect) {
    Bitmap area(rect.Width(), rect.Height());
    RasterBlit(area, 0, 0, m_target, rect, RasterOp::Copy);
    return area;
}

void RasterCanvas::DrawIcon(int x, int y, const Icon& icon) {
    for (int row = 0; row < icon.Height(); ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= m_target.Height()) continue;
        for (int col = 0; col < icon.Width(); ++col) {
            int tx = x + col;
            // Transparent pixels and those outside the target are skipped, so an icon may hang
            // over an edge.
            if (tx < 0 || tx >= m_target.Width() || icon.Transparent(col, row)) continue;
            m_target.Set(tx, ty, icon.Image().At(col, row));
        }
    }
}

} // namespace ui
