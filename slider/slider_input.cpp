// The slider's interaction: presses beside the thumb with the repeat
// timer, the thumb drag, the keyboard and the focus.
#include "slider.h"

namespace {

constexpr int kRepeatTimer = 1;
constexpr std::uint32_t kRepeatMs = 400;

} // namespace

// Compares the point with the thumb's current place, so the answer changes as the thumb moves. In
// a vertical slider a smaller y means a larger value, hence skUp above the thumb. Points level
// with the thumb, both borders included, give skNone.
TSliderStep TSlider::StepKindAt(int x, int y) const {
    if (Vertical()) {
        if (y < m_thumb->Top()) return TSliderStep::skUp;
        if (y > m_thumb->Top() + m_thumb->Height()) return TSliderStep::skDown;
    } else {
        if (x < m_thumb->Left()) return TSliderStep::skDown;
        if (x > m_thumb->Left() + m_thumb->Width()) return TSliderStep::skUp;
    }
    return TSliderStep::skNone;
}

void TSlider::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    ui::CustomControl::MouseDown(button, shift, x, y);
    if (button != ui::MouseButton::Left) return;
    if (CanFocus()) SetFocus();
    SetMouseCapture(true);
    m_tracking = true;
    m_mousePos = {x, y};
    // Position and direction must be set before RepeatStep, which compares the two.
    m_trackStep = StepKindAt(x, y);
    RepeatStep();
}

void TSlider::RepeatStep() {
    TSliderStep step = StepKindAt(m_mousePos.x, m_mousePos.y);
    // Once the thumb has reached or passed the pointer, the side no longer matches the one
    // pressed, so the value stops there instead of swinging back and forth. The timer keeps
    // running, and stepping resumes if the pointer moves further out in the same direction.
    if (step != m_trackStep) return;
    StepValue(step);
    if (!m_timerActive) {
        StartWindowTimer(kRepeatTimer, kRepeatMs);
        m_timerActive = true;
    }
}

void TSlider::TimerTick(int number) {
    if (number == kRepeatTimer) RepeatStep();
}

void TSlider::MouseMove(ui::ShiftState shift, int x, int y) {
    if (m_tracking) m_mousePos = {x, y};
    ui::CustomControl::MouseMove(shift, x, y);
}

void TSlider::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    EndTracking();
    ui::CustomControl::MouseUp(button, shift, x, y);
}

void TSlider::CaptureLost() {
    EndTracking();
    ui::CustomControl::CaptureLost();
}

void TSlider::EndTracking() {
    if (!m_tracking) return;
    if (m_timerActive) {
        StopWindowTimer(kRepeatTimer);
        m_timerActive = false;
    }
    // Cleared before the capture is given up, so a CaptureLost that arrives because of this
    // release returns at the first check.
    m_tracking = false;
    SetMouseCapture(false);
}

void TSlider::ThumbPressed(ui::Component&, ui::MouseButton button, ui::ShiftState, int x, int y) {
    if (CanFocus()) SetFocus();
    if (button != ui::MouseButton::Left) return;
    // Where along the thumb it was grabbed. ThumbMoved subtracts it, so the thumb doesn't jump to
    // the pointer: grabbed at 5 with the pointer now at 63 in the slider, its edge is asked to go
    // to 58.
    m_hitOffset = Vertical() ? y : x;
    m_sliding = true;
    m_thumb->SetDown(true);
}

void TSlider::ThumbMoved(ui::Component&, ui::ShiftState shift, int x, int y) {
    // The coordinates are relative to the thumb, which itself moves during the drag, so they are
    // converted to the slider's own through the screen.
    ui::Point at = ScreenToClient(m_thumb->ClientToScreen({x, y}));
    // Pressed on the thumb and still down (a lost capture leaves the press
    // without its release).
    if (!m_thumb->LeftButtonHeld() || !shift.Has(ui::ShiftKey::Left)) return;
    MoveThumbTo((Vertical() ? at.y : at.x) - m_hitOffset);
}

void TSlider::ThumbReleased(ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {
    // The drag state is cleared first, so an OnStopTracking handler already sees Sliding() as
    // false.
    m_sliding = false;
    m_thumb->SetDown(false);
    if (OnStopTracking) OnStopTracking(*this);
}

void TSlider::ThumbCaptureLost(ui::Component&) {
    m_sliding = false;
    m_thumb->SetDown(false);
}

void TSlider::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
    if (shift.Modifiers() == ui::ShiftState()) {
        TSliderStep step = TSliderStep::skNone;
        switch (key) {
        case ui::keys::Home:
            step = TSliderStep::skToMin;
            break;
        case ui::keys::End:
            step = TSliderStep::skToMax;
            break;
        case ui::keys::Left:
            if (!Vertical()) step = TSliderStep::skDown;
            break;
        case ui::keys::Right:
            if (!Vertical()) step = TSliderStep::skUp;
            break;
        case ui::keys::Up:
            if (Vertical()) step = TSliderStep::skUp;
            break;
        case ui::keys::Down:
            if (Vertical()) step = TSliderStep::skDown;
            break;
        default:
            break;
        }
        if (step != TSliderStep::skNone) {
            // Marks the key as used before the inherited handler sees it, even if Value is already
            // at its limit. Arrows of the other direction leave step at skNone and pass through
            // unchanged.
            key = 0;
            StepValue(step);
        }
    }
    ui::CustomControl::KeyDown(key, shift);
}

void TSlider::FocusChanged(ui::WinControl* focused) {
    bool has = focused == this;
    if (has != m_hasFocus) {
        // Recorded even without soShowFocus, so HasFocus() stays right; only the repaint depends
        // on the option.
        m_hasFocus = has;
        if (m_options.Has(TSliderOption::soShowFocus)) RequestRepaint();
    }
    ui::CustomControl::FocusChanged(focused);
}
