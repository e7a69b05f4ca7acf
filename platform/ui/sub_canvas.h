#pragma once

#include "ui/canvas.h"

namespace ui {

// Whether a SubCanvas cuts text at its area.
enum class TextClip { None, ToArea };

// A canvas over an area of another canvas: coordinates start at the area's
// top-left corner, and fills, frames and pictures are clipped to it; text
// is placed, and cut at the area only with TextClip::ToArea. The pen, brush
// and font are this canvas's own and reach the base with each call.
class SubCanvas : public Canvas {
public:
    SubCanvas(Canvas& base, const Rect& area, TextClip textClip = TextClip::None);

    Canvas& Base() { return m_base; }
    const Rect& Area() const { return m_area; }
    // The part that reaches the base, in this canvas's coordinates.
    Rect VisibleRect() const {
        return {m_area.left - m_origin.x, m_area.top - m_origin.y, m_area.right - m_origin.x,
                m_area.bottom - m_origin.y};
    }

    Size SurfaceSize() const override { return m_size; }
    void FillRect(const Rect& rect) override;
    void FrameRect(const Rect& rect) override;
    void Rectangle(const Rect& rect) override;
    void DrawFocusRect(const Rect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const Rect& clip, int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) override;
    void Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) override;
    Bitmap ReadRect(const Rect& rect) override;
    void DrawIcon(int x, int y, const Icon& icon) override;

private:
    Rect Place(const Rect& r) const;
    Rect Clip(const Rect& r) const;
    void Sync();

    Canvas& m_base;
    Rect m_area; // in the base's coordinates, clipped to the base's clip
    Point m_origin;
    Size m_size;
    TextClip m_textClip;
};

} // namespace ui
