#pragma once

#include "ui/canvas.h"
#include "ui/win_control.h"

namespace ui {

using PaintEvent = Event<void(Component& sender, Canvas& canvas)>;

// A windowed control that draws itself: Paint (or OnPaint) gets the
// window's canvas, already filled with the control's colour. Canvas()
// gives a canvas on the window outside of painting.
class CustomControl : public WinControl {
public:
    explicit CustomControl(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    std::unique_ptr<ui::Canvas> Canvas();
    void Paint(ui::Canvas& canvas) override;

    PaintEvent OnPaint;
};

} // namespace ui
