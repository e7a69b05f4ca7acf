#pragma once

#include "ui/bitmap.h"
#include "ui/brush.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/icon.h"
#include "ui/pen.h"
#include "ui/raster_ops.h"

#include <string>

namespace ui {

// A drawing surface with a current pen, brush and font. Coordinates are
// pixels from the surface's top-left corner; everything is clipped to it.
// Two implementations: RasterCanvas over a memory bitmap, GdiCanvas over a
// device context.
class Canvas {
public:
    virtual ~Canvas() = default;

    const Pen& CurrentPen() const { return m_pen; }
    void SetPen(const Pen& pen) { m_pen = pen; }
    const Brush& CurrentBrush() const { return m_brush; }
    void SetBrush(const Brush& brush) { m_brush = brush; }
    const Font& CurrentFont() const { return m_font; }
    void SetFont(const Font& font) { m_font = font; }

    // The surface's extent.
    virtual Size SurfaceSize() const = 0;
    // Fills with the brush (nothing for a clear brush).
    virtual void FillRect(const Rect& rect) = 0;
    // A one-pixel frame in the brush's colour.
    virtual void FrameRect(const Rect& rect) = 0;
    // The outline with the pen, inside the rectangle, and the inside with the brush.
    virtual void Rectangle(const Rect& rect) = 0;
    // A dotted frame drawn by inversion: drawing it twice restores the surface.
    virtual void DrawFocusRect(const Rect& rect) = 0;
    // Text in the font's colour with its top-left corner at (x, y), on the
    // brush's colour unless the brush is clear.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The same, showing only what falls inside `clip` (the background too).
    virtual void TextRect(const Rect& clip, int x, int y, const std::string& text) = 0;
    virtual Size TextExtent(const std::string& text) = 0;
    // The source rectangle of a bitmap combined with the surface at (x, y).
    virtual void Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) = 0;
    // A copy of an area of the surface (the part outside it is black).
    virtual Bitmap ReadRect(const Rect& rect) = 0;
    virtual void DrawIcon(int x, int y, const Icon& icon) = 0;

    void Draw(int x, int y, const Bitmap& bitmap) {
        Blit(x, y, bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, RasterOp::Copy);
    }
    // Copies an area of another surface here, without stretching (the
    // smaller of the two sizes counts).
    void CopyRect(const Rect& target, Canvas& source, const Rect& sourceRect);

private:
    Pen m_pen;
    Brush m_brush;
    Font m_font;
};

} // namespace ui
