/*
 * Lets drawing code work in the coordinates of an area while the output lands on another canvas.
 * Calls are shifted by m_origin and cut to m_area, then passed to the base after Sync has handed
 * over the pen, brush and font where they matter. Shapes that would look wrong when simply cut,
 * such as frames and partly hidden icons, are built from smaller pieces instead.
 */
#include "ui/sub_canvas.h"

#include <algorithm>

namespace ui {

namespace {
// Rectangles that do not meet give crossed edges, such as left 20 and right 10, so callers test
// IsEmpty before drawing.
Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
} // namespace

// m_origin and m_size keep the requested area and only m_area shrinks, so cutting does not shift
// the drawing. An area starting at x = -5 still maps 0 to -5 on the base, though m_area begins at
// 0.
SubCanvas::SubCanvas(Canvas& base, const Rect& area, TextClip textClip)
    : m_base(base),
      m_area(area), m_origin{area.left, area.top}, m_size{area.Width(), area.Height()},
      m_textClip(textClip) {
    // An area of an area stays inside the outer one.
    if (auto* outer = dynamic_cast<SubCanvas*>(&base))
        m_area = Intersect(m_area, outer->VisibleRect());
    else
        m_area = Intersect(m_area, {0, 0, base.SurfaceSize().width, base.SurfaceSize().height});
    SetPen(base.CurrentPen());
    SetBrush(base.CurrentBrush());
    SetFont(base.CurrentFont());
}

Rect SubCanvas::Place(const Rect& r) const {
    return {r.left + m_origin.x, r.top + m_origin.y, r.right + m_origin.x, r.bottom + m_origin.y};
}

Rect SubCanvas::Clip(const Rect& r) const {
    return Intersect(Place(r), m_area);
}

// The base keeps these settings afterwards. Canvases sharing a base therefore sync again before
// drawing instead of relying on what was set last.
void SubCanvas::Sync() {
    m_base.SetPen(CurrentPen());
    m_base.SetBrush(CurrentBrush());
    m_base.SetFont(CurrentFont());
}

void SubCanvas::FillRect(const Rect& rect) {
    Rect r = Clip(rect);
    if (r.IsEmpty()) return;
    Sync();
    m_base.FillRect(r);
}

void SubCanvas::FrameRect(const Rect& rect) {
    if (rect.IsEmpty()) return;
    // A frame is four fills, each clipped.
    Brush saved = CurrentBrush();
    // Cutting the rectangle first and framing the rest would draw a false edge at the cut.
    // Clipping the four sides one by one leaves a hidden side out.
    FillRect({rect.left, rect.top, rect.right, rect.top + 1});
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom});
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom});
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom});
    SetBrush(saved);
}

void SubCanvas::Rectangle(const Rect& rect) {
    Rect placed = Place(rect);
    // Unchanged by the cut means fully inside, so the base can draw it directly. Otherwise the
    // inside is filled with the brush and a one-pixel border is laid around it.
    if (Intersect(placed, m_area) == placed) {
        Sync();
        m_base.Rectangle(placed);
        return;
    }
    Brush saved = CurrentBrush();
    FillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
    if (CurrentPen().style != PenStyle::Clear) {
        // FrameRect paints with the brush, so the pen's colour is lent to it and the old brush is
        // put back below.
        SetBrush({CurrentPen().color, BrushStyle::Solid});
        FrameRect(rect);
    }
    SetBrush(saved);
}

void SubCanvas::DrawFocusRect(const Rect& rect) {
    Rect r = Clip(rect);
    if (r.IsEmpty()) return;
    m_base.DrawFocusRect(r);
}

void SubCanvas::TextOut(int x, int y, const std::string& text) {
    if (m_textClip == TextClip::ToArea) {
        // VisibleRect is in this canvas's coordinates because TextRect adds the origin again.
        TextRect(VisibleRect(), x, y, text);
        return;
    }
    Sync();
    m_base.TextOut(x + m_origin.x, y + m_origin.y, text);
}

void SubCanvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
    Rect area = Clip(clip);
    if (area.IsEmpty()) return;
    Sync();
    // The clip is cut but the text position is not, so partly hidden text stays in place.
    m_base.TextRect(area, x + m_origin.x, y + m_origin.y, text);
}

Size SubCanvas::TextExtent(const std::string& text) {
    // The size depends on the font, so the base needs this canvas's font before measuring.
    Sync();
    return m_base.TextExtent(text);
}

void SubCanvas::Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) {
    Rect target =
        Rect::FromSize(x + m_origin.x, y + m_origin.y, sourceRect.Width(), sourceRect.Height());
    Rect clipped = Intersect(target, m_area);
    if (clipped.IsEmpty()) return;
    // Moves the source corner by as much as the target lost: a target at -4 cut to 0 reads from
    // four pixels further in.
    Rect from{sourceRect.left + clipped.left - target.left,
              sourceRect.top + clipped.top - target.top, 0, 0};
    from.right = from.left + clipped.Width();
    from.bottom = from.top + clipped.Height();
    Sync();
    m_base.Blit(clipped.left, clipped.top, source, from, op);
}

Bitmap SubCanvas::ReadRect(const Rect& rect) {
    // Placed but not clipped, so the result keeps the requested size.
    return m_base.ReadRect(Place(rect));
}

void SubCanvas::DrawIcon(int x, int y, const Icon& icon) {
    Rect target = Rect::FromSize(x + m_origin.x, y + m_origin.y, icon.Width(), icon.Height());
    if (Intersect(target, m_area) == target) {
        m_base.DrawIcon(target.left, target.top, icon);
        return;
    }
    // Partly outside: draw the visible pixels one by one.
    Bitmap image = icon.Image();
    for (int iy = 0; iy < icon.Height(); ++iy)
        for (int ix = 0; ix < icon.Width(); ++ix) {
            if (icon.Transparent(ix, iy)) continue;
            Point p{target.left + ix, target.top + iy};
            if (!m_area.Contains(p)) continue;
            m_base.Blit(p.x, p.y, image, {ix, iy, ix + 1, iy + 1}, RasterOp::Copy);
        }
}

} // namespace ui
