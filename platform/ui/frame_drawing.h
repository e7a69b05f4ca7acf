#pragma once

#include "ui/canvas.h"

namespace ui {

enum class BevelCut { None, Lowered, Raised };

// A one-pixel-wide bevel around the rectangle: light top-left and dark
// bottom-right when raised, the other way round when lowered. Returns the
// rectangle inside it.
Rect DrawBevel(Canvas& canvas, const Rect& rect, BevelCut cut, int width = 1);
// A horizontal or vertical one-pixel line in a colour.
enum class LineDirection { Horizontal, Vertical };
void DrawLine(Canvas& canvas, Point from, int length, LineDirection direction, Color color);
// The text in the control's font colour, or greyed (embossed) when disabled.
void DrawControlText(Canvas& canvas, int x, int y, const std::string& text, bool enabled);

} // namespace ui
