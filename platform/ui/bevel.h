#pragma once

#include "ui/control.h"

namespace ui {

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
