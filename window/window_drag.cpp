// Moving the borderless player window by its background and by the seek
// slider's area beside the thumb, and edit1's part in drag and drop.
#include "formm.h"
#include "sys/system_misc.h"
#include "ui/panel.h"

void TFormm::Panel1MouseDown(ui::Component& Sender, ui::MouseButton, ui::ShiftState, int X, int Y) {
    m_state.move = {X, Y, true};
    // The control that reported the press takes the capture (Panel1, or the
    // slider), so that the moves come in the coordinates of the press; a
    // capture for Panel1 after a press on the slider would make the window
    // jump by the slider's offset.
    auto* windowed = dynamic_cast<ui::WinControl*>(&Sender);
    (windowed ? windowed : Panel1)->SetMouseCapture(true);
}

void TFormm::Panel1MouseMove(ui::Component&, ui::ShiftState, int X, int Y) {
    if (!m_state.move.dragging) return;
    // The window is not kept on the screen; it keeps its size.
    SetBounds(Left() + (X - m_state.move.x), Top() + (Y - m_state.move.y), Width(), Height());
}

void TFormm::Panel1MouseUp(ui::Component& Sender, ui::MouseButton, ui::ShiftState, int, int) {
    if (!m_state.move.dragging) return;
    m_state.move.dragging = false;
    Panel1->SetMouseCapture(false);
    if (auto* windowed = dynamic_cast<ui::WinControl*>(&Sender)) windowed->SetMouseCapture(false);
}

void TFormm::edit1StartDrag(ui::Component&) {
    sys::Beep();
}

void TFormm::edit1DragOver(ui::Component&, ui::Component&, int, int, ui::DragState, bool& Accept) {
    Accept = true;
}

void TFormm::edit1DragDrop(ui::Component&, ui::Component&, int, int) {
    sys::Beep();
}
