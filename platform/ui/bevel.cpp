/*
 * Implements a windowless control that draws a box, a frame, one two-pixel line or nothing.
 * StaticClass describes its two properties to the class registry, and the setters store a value
 * and invalidate the control. Paint then reads both fields together with the current size, so
 * nothing drawn is cached.
 */
#include "ui/bevel.h"

#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/frame_drawing.h"

#include <utility>

namespace ui {

const ClassInfo& Bevel::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<Bevel>("Bevel", &Control::StaticClass())
            .Enumeration(
                "Shape",
                {"Box", "Frame", "TopLine", "BottomLine", "LeftLine", "RightLine", "Spacer"},
                &Bevel::Shape, &Bevel::SetShape)
            .Default(EnumIdent{"Box"})
            .Enumeration("Style", {"Lowered", "Raised"}, &Bevel::Style, &Bevel::SetStyle)
            .Default(EnumIdent{"Lowered"})
            .Build();
    // A static initialiser runs once, so the class is registered on the first call only and later
    // calls just return `info`.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Bevel::Bevel(Component* owner) : Control(owner) {
    SetBounds(0, 0, 50, 50);
}

void Bevel::SetShape(BevelShape shape) {
    // The repaint is requested even when the value is unchanged.
    m_shape = shape;
    Invalidate();
}

void Bevel::SetStyle(BevelStyle style) {
    m_style = style;
    Invalidate();
}

void Bevel::Paint(Canvas& canvas) {
    Color light = Color::System(SystemColor::ButtonHighlight);
    Color dark = Color::System(SystemColor::ButtonShadow);
    // The swap affects the four line shapes: a lowered TopLine is dark in row 0 and light in row
    // 1, a raised one the reverse.
    if (m_style == BevelStyle::Raised) std::swap(light, dark);
    int w = Width(), h = Height();
    // A line is a dark and a light line side by side.
    switch (m_shape) {
    case BevelShape::Box:
        DrawBevel(canvas, {0, 0, w, h},
                  m_style == BevelStyle::Lowered ? BevelCut::Lowered : BevelCut::Raised);
        break;
    case BevelShape::Frame:
        // The two rectangles are one pixel apart, so their edges lie side by side and read as a
        // groove.
        DrawBevel(canvas, {0, 0, w - 1, h - 1}, BevelCut::Lowered);
        DrawBevel(canvas, {1, 1, w, h}, BevelCut::Raised);
        break;
    case BevelShape::TopLine:
        DrawLine(canvas, {0, 0}, w, LineDirection::Horizontal, dark);
        DrawLine(canvas, {0, 1}, w, LineDirection::Horizontal, light);
        break;
    case BevelShape::BottomLine:
        // Counted from the far edge: with a height of 50 the pair fills rows 48 and 49.
        DrawLine(canvas, {0, h - 2}, w, LineDirection::Horizontal, dark);
        DrawLine(canvas, {0, h - 1}, w, LineDirection::Horizontal, light);
        break;
    case BevelShape::LeftLine:
        DrawLine(canvas, {0, 0}, h, LineDirection::Vertical, dark);
        DrawLine(canvas, {1, 0}, h, LineDirection::Vertical, light);
        break;
    case BevelShape::RightLine:
        DrawLine(canvas, {w - 2, 0}, h, LineDirection::Vertical, dark);
        DrawLine(canvas, {w - 1, 0}, h, LineDirection::Vertical, light);
        break;
    case BevelShape::Spacer:
        break;
    }
}

} // namespace ui
