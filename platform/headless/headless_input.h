#pragma once

#include "ui/geometry.h"
#include "ui/input.h"

#include <string>

namespace ui {

class Control;
class HeadlessWindowSystem;
class WinControl;

// Mouse and keyboard input for the headless backend, delivered as a window
// system would: a mouse event goes to the window holding the capture, or
// else to the deepest enabled window under the pointer, in its client
// coordinates, through the same entry points a real window calls; keys go
// to the focused control of the active form. A press activates its form.
class HeadlessInput {
public:
    explicit HeadlessInput(HeadlessWindowSystem& windows) : m_windows(windows) {}

    // A point in a control's client coordinates, on the screen.
    static Point At(const Control& control, Point local);

    void MoveTo(Point screen, ShiftState shift = {});
    // Moves in steps of at most `step` pixels along the way.
    void MoveAlong(Point screen, int step = 2, ShiftState shift = {});
    void Press(MouseButton button = MouseButton::Left, ShiftState shift = {});
    void Release(MouseButton button = MouseButton::Left, ShiftState shift = {});
    void Click(Point screen, ShiftState shift = {}, MouseButton button = MouseButton::Left);
    void DoubleClick(Point screen);
    // Press at one point, move there in steps, release.
    void Drag(Point from, Point to, ShiftState shift = {});

    void KeyDown(std::uint16_t key, ShiftState shift = {});
    void KeyUp(std::uint16_t key, ShiftState shift = {});
    // Down and up.
    void Key(std::uint16_t key, ShiftState shift = {});
    // Characters as typed (UTF-8).
    void Type(const std::string& text);

    // The window a mouse event at the point would reach; nullptr for none.
    WinControl* MouseTarget(Point screen) const;

private:
    void Mouse(int kind, MouseButton button, ShiftState shift);
    WinControl* KeyTarget() const;
    bool DroppedListMouse(int kind, MouseButton button);

    HeadlessWindowSystem& m_windows;
    Point m_pos;
};

} // namespace ui
