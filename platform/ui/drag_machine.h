#pragma once

#include "ui/geometry.h"
#include "ui/input.h"

#include <optional>

namespace ui {

class Control;

// The automatic drag-and-drop state machine, one per process. A drag starts
// pending at a press; it becomes active once the pointer has moved the
// threshold (5 pixels by default) from the press point along either axis.
// While active, the control under the pointer gets DragOver calls (Enter,
// then Move, Leave when the pointer leaves it) with accept preset to true;
// a control without a drag-over handler does not accept. The pointer shows
// the source's drag cursor while the target accepts, the no-drop cursor
// otherwise. At the release the control under the pointer gets one more
// Leave call at that point, and only when that one leaves accept true does
// the drop follow. Last the source gets EndDrag (target nullptr when
// nothing took the drop). A drag released before it became active, or
// cancelled, acts on the source as a plain click at the pointer.
//
// The source's window holds the mouse capture for the whole drag, so the
// moves and the release reach Move and Release from there.
class DragMachine {
public:
    static DragMachine& Instance();

    // start: the press point on the screen (by default the pointer's position).
    void Begin(Control& source, DragStart when, int threshold,
               std::optional<Point> start = std::nullopt);
    bool Dragging() const { return m_source != nullptr; }
    bool Active() const { return m_active; }
    Control* Source() const { return m_source; }
    Control* Target() const { return m_target; }

    // Pointer positions in screen coordinates.
    void Move(Point screen, ShiftState shift);
    void Release(MouseButton button, ShiftState shift, Point screen);
    void Cancel();
    // A control is going away: a drag from it ends; as a target it is left.
    void Forget(Control& control);

private:
    DragMachine() = default;
    void Over(Control* control, Point screen, DragState state, bool& accept);
    void ShowCursorFor(bool accepted);
    void Finish();

    Control* m_source = nullptr;
    Control* m_target = nullptr;
    bool m_active = false;
    bool m_accepted = false;
    Point m_start;
    int m_threshold = 5;
};

} // namespace ui
