#pragma once

#include "ui/frame_drawing.h"
#include "ui/win_control.h"

namespace ui {

// A windowed container with an outer and an inner bevel (none, lowered or
// raised) and a centred caption.
class Panel : public WinControl {
public:
    explicit Panel(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    BevelCut BevelOuter() const { return m_outer; }
    void SetBevelOuter(BevelCut cut);
    BevelCut BevelInner() const { return m_inner; }
    void SetBevelInner(BevelCut cut);
    int BevelWidth() const { return m_width; }
    // Values below 1 are refused.
    void SetBevelWidth(int width);

    void Paint(Canvas& canvas) override;

private:
    BevelCut m_outer = BevelCut::Raised;
    BevelCut m_inner = BevelCut::None;
    int m_width = 1;
};

} // namespace ui
