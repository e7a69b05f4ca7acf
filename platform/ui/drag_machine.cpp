/*
 * Runs one drag at a time through three states: idle while m_source is null, pending once Begin
 * has set it, and active after Move has seen enough movement. Move tracks the control under the
 * pointer, and Release or Cancel ends the drag through Finish before the source hears of it.
 * Handlers run through Dispatch and may cancel the drag or destroy a control, which clears
 * m_source, so it is checked again after such calls.
 */
#include "ui/drag_machine.h"

#include "ui/application.h"
#include "ui/control.h"
#include "ui/cursors.h"
#include "ui/screen.h"
#include "ui/win_control.h"

#include <cstdlib>

namespace ui {

DragMachine& DragMachine::Instance() {
    static DragMachine machine;
    return machine;
}

void DragMachine::Begin(Control& source, DragStart when, int threshold,
                        std::optional<Point> start) {
    // A drag still running is ended with its events before its state is overwritten.
    if (m_source) Cancel();
    m_source = &source;
    m_target = nullptr;
    m_active = false;
    m_accepted = false;
    m_threshold = threshold;
    m_start = start ? *start : Screen::Instance().CursorPos();
    // The source's window keeps the pointer for the whole drag.
    WinControl* window = source.IsWindowed() ? static_cast<WinControl*>(&source) : source.Parent();
    if (window) window->SetMouseCapture(true);
    if (when == DragStart::Immediate) Move(m_start, {});
}

void DragMachine::Over(Control* control, Point screen, DragState state, bool& accept) {
    // Reset on each call, so an answer from an earlier Leave never carries over to the next
    // control.
    accept = true;
    if (!control) {
        accept = false;
        return;
    }
    Point local = control->ScreenToClient(screen);
    // Bound before the handler runs, since m_source may become null during it.
    Control& source = *m_source;
    Application::Instance().Dispatch(
        [&] { control->DragOver(source, local.x, local.y, state, accept); });
}

void DragMachine::ShowCursorFor(bool accepted) {
    if (!m_source) return;
    Screen::Instance().ShowCursor(accepted ? m_source->DragCursor() : cursors::NoDrop);
}

void DragMachine::Move(Point screen, ShiftState) {
    if (!m_source) return;
    if (!m_active) {
        // The drag stays pending only while both distances are below the threshold. With 5, a move
        // by (4, 4) waits and one by (5, 0) activates; with 0, even no movement activates.
        if (std::abs(screen.x - m_start.x) < m_threshold &&
            std::abs(screen.y - m_start.y) < m_threshold)
            return;
        m_active = true;
        Control& source = *m_source;
        Application::Instance().Dispatch([&] { source.StartDrag(); });
        if (!m_source) return;
    }
    Control* under = Screen::Instance().ControlAt(screen);
    bool accept = false;
    if (under != m_target) {
        // The answer to this Leave is discarded; the Enter that follows decides the cursor.
        if (m_target) Over(m_target, screen, DragState::Leave, accept);
        if (!m_source) return;
        m_target = under;
        Over(m_target, screen, DragState::Enter, accept);
    } else {
        Over(m_target, screen, DragState::Move, accept);
    }
    if (!m_source) return;
    m_accepted = accept;
    ShowCursorFor(accept);
}

void DragMachine::Release(MouseButton button, ShiftState shift, Point screen) {
    if (!m_source) return;
    Control* source = m_source;
    // Never activated, so this is a click. Finish comes first, so the handlers find the machine
    // idle and can begin a new drag.
    if (!m_active) {
        Finish();
        Point local = source->ScreenToClient(screen);
        Application::Instance().Dispatch([&] {
            source->EndDrag(nullptr, local.x, local.y);
            source->DragNotActivated(button, shift, local);
        });
        return;
    }
    Control* under = Screen::Instance().ControlAt(screen);
    bool accept = false;
    if (under != m_target && m_target) Over(m_target, screen, DragState::Leave, accept);
    if (!m_source) return;
    m_target = under;
    // This last Leave is the real question of whether the drop is taken; the m_accepted value from
    // earlier moves is not consulted.
    Over(under, screen, DragState::Leave, accept);
    if (!m_source) return;
    Control* target = accept ? under : nullptr;
    Finish();
    if (target) {
        Point at = target->ScreenToClient(screen);
        Application::Instance().Dispatch([&] { target->DragDrop(*source, at.x, at.y); });
    }
    // The end point is in the target's coordinates when the drop was taken, otherwise in the
    // source's.
    Point end = target ? target->ScreenToClient(screen) : source->ScreenToClient(screen);
    Application::Instance().Dispatch([&] { source->EndDrag(target, end.x, end.y); });
}

void DragMachine::Cancel() {
    if (!m_source) return;
    // Copied out because Finish clears the members that the calls below still need.
    Control* source = m_source;
    Control* target = m_target;
    bool active = m_active;
    Point screen = Screen::Instance().CursorPos();
    Finish();
    if (active && target) {
        bool accept = false;
        Point local = target->ScreenToClient(screen);
        Application::Instance().Dispatch(
            [&] { target->DragOver(*source, local.x, local.y, DragState::Leave, accept); });
    }
    Point local = source->ScreenToClient(screen);
    Application::Instance().Dispatch([&] {
        source->EndDrag(nullptr, local.x, local.y);
        source->DragNotActivated(MouseButton::Left, {}, local);
    });
}

// Needs a non-null m_source. The state is cleared before the capture is released, so a call back
// into Move or Cancel at that point returns at once.
void DragMachine::Finish() {
    Control* source = m_source;
    m_source = nullptr;
    m_target = nullptr;
    m_active = false;
    m_accepted = false;
    WinControl* window = source->IsWindowed() ? static_cast<WinControl*>(source) : source->Parent();
    if (window) window->SetMouseCapture(false);
    Screen::Instance().ShowCursor(cursors::Arrow);
}

// Sends no events, as the control is going away; losing only the target leaves the drag running.
void DragMachine::Forget(Control& control) {
    if (m_target == &control) m_target = nullptr;
    if (m_source == &control) {
        m_source = nullptr;
        m_active = false;
        m_target = nullptr;
    }
}

} // namespace ui
