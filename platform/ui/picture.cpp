#include "ui/picture.h"

#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/frame_drawing.h"
#include "ui/property_filer.h"

namespace ui {

const ClassInfo& Picture::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<Picture>("Picture", &Control::StaticClass())
            .Boolean("Center", &Picture::Center, &Picture::SetCenter)
            .Default(false)
            .Boolean("Transparent", &Picture::Transparent, &Picture::SetTransparent)
            .Default(false)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Picture::Picture(Component* owner) : Control(owner) {
    SetBounds(0, 0, 105, 105);
}

void Picture::DefineProperties(PropertyFiler& filer) {
    filer.DefineBinaryProperty(
        "Picture.Data", [this](const Binary& data) { m_picture.ReadData(data); },
        [this] { return Binary(m_picture.WriteData()); }, !m_picture.Empty());
}

void Picture::SetPicture(const Bitmap& picture) {
    m_picture = picture;
    Invalidate();
}

void Picture::SetCenter(bool center) {
    m_center = center;
    Invalidate();
}

void Picture::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

void Picture::Paint(Canvas& canvas) {
    if (m_picture.Empty()) return;
    int x = m_center ? (Width() - m_picture.Width()) / 2 : 0;
    int y = m_center ? (Height() - m_picture.Height()) / 2 : 0;
    if (!m_transparent) {
        canvas.Draw(x, y, m_picture);
        return;
    }
    Pixel key = m_picture.At(0, m_picture.Height() - 1);
    Bitmap area = canvas.ReadRect(Rect::FromSize(x, y, m_picture.Width(), m_picture.Height()));
    for (int py = 0; py < m_picture.Height(); ++py)
        for (int px = 0; px < m_picture.Width(); ++px)
            if (m_picture.At(px, py) != key) area.Set(px, py, m_picture.At(px, py));
    canvas.Draw(x, y, area);
}

const ClassInfo& Bevel::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<Bevel>("Bevel", &Control::StaticClass())
            .Enumeration("Shape",
                         {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                          "bsRightLine", "bsSpacer"},
                         &Bevel::Shape, &Bevel::SetShape)
            .Default(EnumIdent{"bsBox"})
            .Enumeration("Style", {"bsLowered", "bsRaised"}, &Bevel::Style, &Bevel::SetStyle)
            .Default(EnumIdent{"bsLowered"})
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Bevel::Bevel(Component* owner) : Control(owner) {
    SetBounds(0, 0, 50, 50);
}

void Bevel::SetShape(BevelShape shape) {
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
    if (m_style == BevelStyle::Raised) std::swap(light, dark);
    int w = Width(), h = Height();
    // A line is a dark and a light line side by side.
    switch (m_shape) {
    case BevelShape::Box:
        DrawBevel(canvas, {0, 0, w, h},
                  m_style == BevelStyle::Lowered ? BevelCut::Lowered : BevelCut::Raised);
        break;
    case BevelShape::Frame:
        DrawBevel(canvas, {0, 0, w - 1, h - 1}, BevelCut::Lowered);
        DrawBevel(canvas, {1, 1, w, h}, BevelCut::Raised);
        break;
    case BevelShape::TopLine:
        DrawLine(canvas, {0, 0}, w, true, dark);
        DrawLine(canvas, {0, 1}, w, true, light);
        break;
    case BevelShape::BottomLine:
        DrawLine(canvas, {0, h - 2}, w, true, dark);
        DrawLine(canvas, {0, h - 1}, w, true, light);
        break;
    case BevelShape::LeftLine:
        DrawLine(canvas, {0, 0}, h, false, dark);
        DrawLine(canvas, {1, 0}, h, false, light);
        break;
    case BevelShape::RightLine:
        DrawLine(canvas, {w - 2, 0}, h, false, dark);
        DrawLine(canvas, {w - 1, 0}, h, false, light);
        break;
    case BevelShape::Spacer:
        break;
    }
}

} // namespace ui
