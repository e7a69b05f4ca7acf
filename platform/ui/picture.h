#pragma once

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

// A picture without a window: a bitmap drawn at the top-left corner (or
// centred), optionally with its bottom-left pixel's colour transparent.
class Picture : public Control {
public:
    explicit Picture(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const Bitmap& GetPicture() const { return m_picture; }
    void SetPicture(const Bitmap& picture);
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    void Paint(Canvas& canvas) override;
    void DefineProperties(PropertyFiler& filer) override;

private:
    Bitmap m_picture;
    bool m_center = false;
    bool m_transparent = false;
};

} // namespace ui
