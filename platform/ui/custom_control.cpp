/*
 * Base for windowed controls that draw themselves: painting goes to OnPaint when one is assigned
 * and otherwise draws nothing.
 */
#include "ui/custom_control.h"

#include "ui/class_builder.h"

namespace ui {

const ClassInfo& CustomControl::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<CustomControl>("CustomControl", &WinControl::StaticClass()).Build();
    return info;
}

CustomControl::CustomControl(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 100, 40);
}

std::unique_ptr<ui::Canvas> CustomControl::Canvas() {
    // Peer is read only after the handle has been asked for; without a peer the caller gets null.
    HandleNeeded();
    return Peer() ? Peer()->OpenCanvas() : nullptr;
}

void CustomControl::Paint(ui::Canvas& canvas) {
    if (OnPaint) OnPaint(*this, canvas);
}

} // namespace ui
