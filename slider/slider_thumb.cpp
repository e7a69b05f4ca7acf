/*
 * Keeps the thumb's picture, size and press state in step and paints the part of the image that
 * matches. A new image or state count refits the bounds before asking for a repaint, while a
 * change of Down only repaints. The held flag follows the left button and is separate from Down,
 * which these mouse methods leave alone.
 */
#include "slider_thumb.h"

#include "keyed_drawing.h"
#include "ui/class_builder.h"

#include <algorithm>

const ui::ClassInfo& TSliderThumb::StaticClass() {
    static const ui::ClassInfo info =
        ui::ClassBuilder<TSliderThumb>("TSliderThumb", &ui::CustomControl::StaticClass()).Build();
    // Runs once, on the first call, after info has been built; later calls only return info.
    static const bool registered = (ui::ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

TSliderThumb::TSliderThumb(ui::Component* owner)
    : ui::CustomControl(owner), m_keyColor(ui::colors::Olive) {
    SetRepeatPressMode(ui::RepeatPress::AsPress);
    SetParentColor(true);
    // It moves at every position report of a playing track.
    SetMoveDrawingMode(ui::MoveDrawing::AtOnce);
}

void TSliderThumb::AssignImage(const ui::Bitmap& source) {
    m_image = source;
    FitToImage();
    RequestRepaint();
}

void TSliderThumb::FitToImage() {
    // Avoids a division by zero at 0 states. The division drops a remainder: an image 41 wide with
    // 2 states gives a thumb 20 wide.
    int states = std::max<int>(m_numStates, 1);
    SetBounds(Left(), Top(), m_image.Width() / states, m_image.Height());
}

void TSliderThumb::SetDown(bool down) {
    if (down == m_down) return;
    m_down = down;
    RequestRepaint();
}

void TSliderThumb::SetNumStates(TNumThumbStates states) {
    if (states == m_numStates) return;
    m_numStates = states;
    FitToImage();
    RequestRepaint();
}

void TSliderThumb::Paint(ui::Canvas& canvas) {
    ui::Rect part{0, 0, m_image.Width(), m_image.Height()};
    if (m_numStates > 1) {
        // At width 41 the normal part spans 0 to 20 and the pressed part 20 to 41. With 0 or 1
        // states the whole image is drawn and Down changes nothing visible.
        int half = m_image.Width() / 2;
        if (m_down)
            part.left = half;
        else
            part.right = half;
    }
    slider::DrawKeyedRect(canvas, 0, 0, part, m_image, m_keyColor);
    ui::CustomControl::Paint(canvas);
}

void TSliderThumb::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    if (button == ui::MouseButton::Left) m_leftHeld = true;
    ui::CustomControl::MouseDown(button, shift, x, y);
}

void TSliderThumb::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    if (button == ui::MouseButton::Left) m_leftHeld = false;
    ui::CustomControl::MouseUp(button, shift, x, y);
}

void TSliderThumb::CaptureLost() {
    // Cleared before the event, so a handler that asks LeftButtonHeld gets false.
    m_leftHeld = false;
    if (OnCaptureLost) OnCaptureLost(*this);
}
