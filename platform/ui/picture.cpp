/*
 * Holds a bitmap, stores it in the form as binary data and draws it unscaled. An opaque picture is
 * drawn directly; a transparent one is first merged with what the canvas already shows beneath it,
 * so the background must be painted before.
 */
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
    // An empty bitmap reports that it has no data to store.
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
    // A picture larger than the control gets a negative offset: 125 wide in 105 gives -10, so the
    // overhang is shared by both sides.
    int x = m_center ? (Width() - m_picture.Width()) / 2 : 0;
    int y = m_center ? (Height() - m_picture.Height()) / 2 : 0;
    if (!m_transparent) {
        canvas.Draw(x, y, m_picture);
        return;
    }
    // The Empty check above guarantees that this pixel exists.
    Pixel key = m_picture.At(0, m_picture.Height() - 1);
    Bitmap area = canvas.ReadRect(Rect::FromSize(x, y, m_picture.Width(), m_picture.Height()));
    // Pixels of the key colour keep the background read into area, wherever in the picture they
    // lie.
    for (int py = 0; py < m_picture.Height(); ++py)
        for (int px = 0; px < m_picture.Width(); ++px)
            if (m_picture.At(px, py) != key) area.Set(px, py, m_picture.At(px, py));
    canvas.Draw(x, y, area);
}

} // namespace ui
