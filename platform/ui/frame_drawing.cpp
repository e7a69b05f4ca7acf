/*
 * Draws control frames and text through a Canvas; DrawBevel() builds its rings from DrawLine(),
 * which fills rectangles one pixel thick. A brush set here stays selected on return, while
 * DrawControlText() puts the font back.
 */
#include "ui/frame_drawing.h"

namespace ui {

void DrawLine(Canvas& canvas, Point from, int length, LineDirection direction, Color color) {
    if (length <= 0) return;
    canvas.SetBrush({color, BrushStyle::Solid});
    canvas.FillRect(direction == LineDirection::Horizontal
                        ? Rect::FromSize(from.x, from.y, length, 1)
                        : Rect::FromSize(from.x, from.y, 1, length));
}

Rect DrawBevel(Canvas& canvas, const Rect& rect, BevelCut cut, int width) {
    Rect r = rect;
    if (cut == BevelCut::None) return r;
    Color light = Color::System(SystemColor::ButtonHighlight);
    Color dark = Color::System(SystemColor::ButtonShadow);
    if (cut == BevelCut::Lowered) std::swap(light, dark);
    // Each pass draws one ring and shrinks the rectangle, stopping early when nothing is left: 4
    // by 4 pixels take two rings even if width is 3.
    for (int i = 0; i < width && !r.IsEmpty(); ++i) {
        // The light lines stop one pixel short, leaving the top-right and bottom-left corners to
        // the dark ones.
        DrawLine(canvas, {r.left, r.top}, r.Width() - 1, LineDirection::Horizontal, light);
        DrawLine(canvas, {r.left, r.top}, r.Height() - 1, LineDirection::Vertical, light);
        DrawLine(canvas, {r.left, r.bottom - 1}, r.Width(), LineDirection::Horizontal, dark);
        DrawLine(canvas, {r.right - 1, r.top}, r.Height(), LineDirection::Vertical, dark);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    return r;
}

void DrawControlText(Canvas& canvas, int x, int y, const std::string& text, bool enabled) {
    canvas.SetBrush({colors::White, BrushStyle::Clear});
    if (enabled) {
        canvas.TextOut(x, y, text);
        return;
    }
    Font font = canvas.CurrentFont();
    Font shade = font;
    shade.color = Color::System(SystemColor::ButtonHighlight);
    // The highlight goes first, one pixel down and right, so that the shadow text covers it where
    // they overlap.
    canvas.SetFont(shade);
    canvas.TextOut(x + 1, y + 1, text);
    shade.color = Color::System(SystemColor::ButtonShadow);
    canvas.SetFont(shade);
    canvas.TextOut(x, y, text);
    canvas.SetFont(font);
}

} // namespace ui
