#pragma once

#include "headless/menu_keyboard.h"
#include "ui/geometry.h"
#include "ui/input.h"

#include <functional>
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
// Each event is dispatched as a window message is: an error that a handler
// raises shows in the application's error box and ends that event only.
//
// The keys that a window leaves to the system work the form's main menu
// through a MenuKeyboard, as a native menu would: Alt with a letter opens
// the top-level item with that accelerator, F10 or Alt pressed and released
// alone selects the bar. While the menu is active it takes all keys and
// typed characters; a mouse press ends it and is swallowed with its release.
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
    // Alt with the key that gives `ch` in the keyboard's layout, as the
    // character after its key-down: the form's accelerators, then its menu
    // bar's (Alt+Ф opens "&Файл").
    void AltChar(char32_t ch);

    // The program comes back from another one (the user switches to it):
    // the window system activates the active form's window again, as a
    // real one does.
    void ReturnFromOtherProgram();

    // The menu's keyboard state: what is open and highlighted.
    const MenuKeyboard& Menu() const { return m_menu; }

    // The window a mouse event at the point would reach; nullptr for none.
    WinControl* MouseTarget(Point screen) const;

private:
    static void Deliver(const std::function<void()>& event);
    void Mouse(int kind, MouseButton button, ShiftState shift);
    void MouseEvent(int kind, MouseButton button, ShiftState shift);
    void KeyDownEvent(std::uint16_t key, ShiftState shift);
    void KeyUpEvent(std::uint16_t key, ShiftState shift);
    void CharEvent(char32_t ch);
    void AltCharEvent(char32_t ch);
    WinControl* KeyTarget() const;
    bool DroppedListMouse(int kind, MouseButton button);

    void SystemKeyDown(WinControl& target, std::uint16_t key, ShiftState shift);

    HeadlessWindowSystem& m_windows;
    Point m_pos;
    MenuKeyboard m_menu;
    std::uint16_t m_menuKey = 0; // Alt or F10 pressed with nothing after it yet
    bool m_swallowRelease = false;
};

} // namespace ui
