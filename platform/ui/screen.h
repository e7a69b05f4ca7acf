#pragma once

#include "ui/cursors.h"
#include "ui/geometry.h"
#include "ui/icon.h"

#include <map>
#include <vector>

namespace ui {

class Control;
class Form;
class WinControl;

// The screen: the cursor table by number, the screen-wide cursor, the
// forms in z-order, the mouse capture, the pointer, hints and the control
// under a screen point. One per process.
class Screen {
public:
    static Screen& Instance();

    // The cursor table: a program's own cursors by (positive) number.
    // Entering a number again replaces its picture.
    void SetCursorImage(CursorId number, Cursor picture);
    const Cursor* CursorImage(CursorId number) const;
    // The screen-wide cursor; Default lets each control show its own.
    CursorId GetCursor() const { return m_cursor; }
    void SetCursor(CursorId cursor);
    // Shows the cursor for a number through the window system.
    void ShowCursor(CursorId number);

    Size ScreenSize() const;
    // Every screen's rectangle on the desktop, the primary one first.
    std::vector<Rect> MonitorRects() const;
    int Width() const { return ScreenSize().width; }
    int Height() const { return ScreenSize().height; }
    int PixelsPerInch() const;
    Point CursorPos() const;

    // Forms that exist, the bottom first; shown ones take part in hit tests.
    const std::vector<Form*>& Forms() const { return m_forms; }
    Form* ActiveForm() const { return m_activeForm; }
    void SetActiveForm(Form* form) { m_activeForm = form; }
    void AddForm(Form& form);
    void RemoveForm(Form& form);
    void BringToFront(Form& form);

    WinControl* CaptureControl() const { return m_capture; }
    void SetCaptureControl(WinControl* control);
    // A modal box or window is about to take the mouse: the holder of the
    // capture loses it (WinControl::WindowCaptureLost), here and natively.
    void CancelCapture();

    // The deepest showing windowed control whose bounds hold the screen
    // point, on the topmost showing form; nullptr when none.
    WinControl* WindowAt(Point screen) const;
    // The control under the point: that window's topmost visible and
    // enabled non-windowed child there, or the window.
    Control* ControlAt(Point screen) const;

    // The pointer is over a control (hint handling); nullptr when over none.
    void PointerOver(Control* control, Point screen);
    Control* HintControl() const { return m_hintControl; }
    bool HintShown() const { return m_hintShown; }
    void CancelHint();
    // Pause before a hint shows, in ms.
    static constexpr unsigned kHintPause = 500;

    // A control is going away: forget it.
    void Forget(Control& control);

private:
    Screen() = default;
    void StopHintTimer();

    std::map<CursorId, Cursor> m_cursors;
    CursorId m_cursor = cursors::Default;
    std::vector<Form*> m_forms;
    Form* m_activeForm = nullptr;
    WinControl* m_capture = nullptr;
    Control* m_hintControl = nullptr;
    bool m_hintShown = false;
    unsigned m_hintTimer = 0;
};

} // namespace ui
