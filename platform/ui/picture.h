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

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle { Lowered, Raised };

// A bevelled box, frame or line without a window.
class Bevel : public Control {
public:
    explicit Bevel(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    BevelShape Shape() const { return m_shape; }
    void SetShape(BevelShape shape);
    BevelStyle Style() const { return m_style; }
    void SetStyle(BevelStyle style);

    void Paint(Canvas& canvas) override;
    // A bevel never takes the mouse.
    bool HitTest(Point) const override { return false; }

private:
    BevelShape m_shape = BevelShape::Box;
    BevelStyle m_style = BevelStyle::Lowered;
};

} // namespace ui
