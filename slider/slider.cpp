/*
 * Implements a slider whose thumb, a child component, moves over a ruler stretched from an image.
 * Value and thumb offset describe the same position: SetValue clamps the value and places the
 * thumb from it, while during a drag MoveThumbTo works the value out from the offset. A change of
 * image, edge size, orientation or bounds goes through Relayout, which composes the ruler first,
 * since offsets depend on the sizes of ruler and thumb. An edge size or minimum refused while a
 * stored form is loading is remembered as pending.
 */
#include "slider.h"

#include "ruler_composition.h"
#include "slider_geometry.h"
#include "ui/resources.h"

#include <algorithm>
#include <cstdint>

namespace {

// The built-in image of each slot.
const char* const kBuiltInImages[4] = {"W95_HTB", "W95_HRL", "W95_VTB", "W95_VRL"};

// The margin between the slider's edge and the ruler and the thumb.
constexpr int kMargin = 6;

} // namespace

TSlider::TSlider(ui::Component* owner) : ui::CustomControl(owner) {
    SetRepeatPressMode(ui::RepeatPress::AsPress);
    // A SizeChanged raised by this call would find no thumb yet; m_constructing makes it return
    // before the layout.
    SetBounds(Left(), Top(), 140, 40);
    SetTabStop(true);
    // The slider owns the thumb, and the handlers set on it capture `this`. That is why the
    // destructor destroys the thumb before the slider's own members go.
    m_thumb = new TSliderThumb(this);
    m_thumb->SetParent(this);
    m_thumb->SetCursor(slider::kSliderHandCursor);
    m_thumb->SetNumStates(2);
    m_thumb->OnMouseDown = [this](ui::Component& sender, ui::MouseButton button,
                                  ui::ShiftState shift, int x,
                                  int y) { ThumbPressed(sender, button, shift, x, y); };
    m_thumb->OnMouseMove = [this](ui::Component& sender, ui::ShiftState shift, int x, int y) {
        ThumbMoved(sender, shift, x, y);
    };
    m_thumb->OnMouseUp = [this](ui::Component& sender, ui::MouseButton button, ui::ShiftState shift,
                                int x, int y) { ThumbReleased(sender, button, shift, x, y); };
    m_thumb->OnCaptureLost = [this](ui::Component& sender) { ThumbCaptureLost(sender); };
    for (int slot = 0; slot < 4; ++slot)
        SetImage(slot, nullptr);
    // SetImage skipped the layout while m_constructing was set, so it is done once here, with the
    // four images in place.
    UpdateLayout();
    m_constructing = false;
}

TSlider::~TSlider() {
    // The thumb goes first, while the slider is still whole.
    SetState(ui::ComponentState::Destroying);
    DestroyComponents();
    m_thumb = nullptr;
}

void TSlider::SetImage(int slot, const ui::Bitmap* image) {
    if (slot < 0 || slot > 3) return;
    // One bit per slot records whether the image was supplied or is the built-in one: slot 2 uses
    // the value 4.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << slot);
    if (!image) {
        std::optional<ui::Bitmap> builtIn = ui::LoadBitmapResource(kBuiltInImages[slot]);
        m_images[slot] = builtIn ? std::move(*builtIn) : ui::Bitmap();
        m_userImages &= static_cast<std::uint8_t>(~bit);
    } else {
        // A copy first: the source may be the slot itself.
        ui::Bitmap copy = *image;
        m_images[slot] = std::move(copy);
        m_userImages |= bit;
    }
    // Only the thumb image of the current orientation is passed on; the other waits in its slot
    // until SetOrientation assigns it.
    if (slot == (Vertical() ? kVThumb : kHThumb)) m_thumb->AssignImage(m_images[slot]);
    if (!m_constructing) Relayout();
}

void TSlider::SetEdgeSize(std::int32_t edge) {
    const ui::Bitmap& ruler = RulerImage();
    std::int64_t length = Vertical() ? ruler.Height() : ruler.Width();
    if (edge == m_edgeSize) {
        m_pendingEdgeSize.reset();
        return;
    }
    // The two ends must leave at least one middle pixel: a ruler image 20 long accepts 9 and
    // refuses 10. Doubling in 64 bits keeps a huge edge from overflowing.
    if (2 * std::int64_t{edge} >= length) {
        // A stored form holds EdgeSize ahead of Orientation: while it is
        // read, the ruler measured may not be the slider's own yet.
        if (HasState(ui::ComponentState::Loading)) m_pendingEdgeSize = edge;
        return;
    }
    m_pendingEdgeSize.reset();
    m_edgeSize = edge;
    Relayout();
}

void TSlider::SetOrientation(TSliderOrientation orientation) {
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    // This comes before Relayout because the layout reads the thumb's size.
    m_thumb->AssignImage(ThumbImage());
    Relayout();
}

void TSlider::SetOptions(TSliderOptions options) {
    if (options == m_options) return;
    m_options = options;
    RequestRepaint();
}

void TSlider::SetIncrement(std::int32_t increment) {
    if (increment <= 0 || increment == m_increment) return;
    m_increment = increment;
    // The value stays the same, but without soSmooth the thumb stops at steps of the increment, so
    // it has to be placed again.
    SetValue(m_value);
    RequestRepaint();
}

void TSlider::SetMinValue(std::int32_t value) {
    if (value == m_minValue) {
        m_pendingMinValue.reset();
        return;
    }
    // The range must keep room for one increment: with maximum 100 and increment 10, a minimum of
    // 90 is accepted and 91 refused. The 64-bit arithmetic keeps the subtraction from overflowing
    // near the limits.
    if (std::int64_t{value} > std::int64_t{m_maxValue} - m_increment) {
        // A stored form holds the minimum ahead of the maximum: while it is
        // read, the maximum may still be the default. Try again after loading.
        if (HasState(ui::ComponentState::Loading)) m_pendingMinValue = value;
        return;
    }
    m_pendingMinValue.reset();
    m_minValue = value;
    if (m_options.Has(TSliderOption::soShowPoints)) RequestRepaint();
}

void TSlider::SetMaxValue(std::int32_t value) {
    // The mirror of the test in SetMinValue: with minimum 0 and increment 10, a maximum of 10 is
    // accepted and 9 ignored.
    if (value == m_maxValue || std::int64_t{value} < std::int64_t{m_minValue} + m_increment) return;
    m_maxValue = value;
    if (m_options.Has(TSliderOption::soShowPoints)) RequestRepaint();
}

void TSlider::SetValue(std::int32_t value) {
    if (value > m_maxValue) value = m_maxValue;
    if (value < m_minValue) value = m_minValue;
    bool changed = value != m_value;
    // Stored before the thumb moves, because MoveThumbTo takes m_value as the old value when it
    // looks for a change.
    m_value = value;
    MoveThumbTo(OffsetOfValue(value));
    if (changed && OnChange) OnChange(*this);
}

void TSlider::ValueChanged() {
    if (OnChange) OnChange(*this);
}

std::int32_t TSlider::RulerTravel() const {
    // For example, a ruler of 128 and a thumb of 10 leave 118 pixels of travel. An empty ruler
    // makes the result 0 or negative, which MoveThumbTo allows for.
    return Vertical() ? m_ruler.Height() - m_thumb->Height() : m_ruler.Width() - m_thumb->Width();
}

std::int32_t TSlider::OffsetOfValue(std::int32_t value) const {
    std::int32_t c = slider::OffsetAlong(RulerTravel(), value, m_minValue, m_maxValue);
    // A vertical slider counts from the bottom: with client height 140 and a thumb of 10, c = 0
    // gives a top of 124 and c = 118 gives 6.
    if (Vertical()) return ClientHeight() - (kMargin + c) - m_thumb->Height();
    return kMargin + c;
}

std::int32_t TSlider::ValueAtOffset(std::int32_t offset) const {
    std::int64_t o = offset;
    // Undoes OffsetOfValue: in the same example a top of 124 becomes 140 - 124 - 10 = 6, and
    // taking off the margin leaves 0.
    if (Vertical()) o = std::int64_t{ClientHeight()} - o - m_thumb->Height();
    o -= kMargin;
    // The subtractions run in 64 bits, so the result is brought back into range before the cast
    // narrows it.
    o = std::clamp<std::int64_t>(o, INT32_MIN, INT32_MAX);
    return slider::ValueAlong(RulerTravel(), static_cast<std::int32_t>(o), m_minValue, m_maxValue,
                              m_increment, m_options.Has(TSliderOption::soSmooth));
}

void TSlider::MoveThumbTo(std::int32_t offset) {
    std::int32_t old = m_value;
    // A travel of 0 or less keeps the thumb at the first pixel.
    std::int32_t last = kMargin + std::max(RulerTravel(), 0);
    if (offset < kMargin)
        offset = kMargin;
    else if (offset > last)
        offset = last;
    // Going from offset to value and back makes the thumb jump between the places of stepped
    // values instead of following each pixel.
    if (!m_options.Has(TSliderOption::soSmooth)) offset = OffsetOfValue(ValueAtOffset(offset));
    if (Vertical())
        m_thumb->SetTop(offset);
    else
        m_thumb->SetLeft(offset);
    // Only a drag lets the offset decide the value. Otherwise SetValue has already stored it, and
    // working it out from pixels would lose detail: 118 pixels of travel cannot tell 1000 values
    // apart.
    if (m_sliding) {
        m_value = ValueAtOffset(offset);
        if (m_value != old) ValueChanged();
    }
}

void TSlider::StepValue(TSliderStep step) {
    // When StepTarget gives no target, the value and the thumb stay as they are.
    if (std::optional<std::int32_t> target =
            slider::StepTarget(step, m_value, m_minValue, m_maxValue, m_increment))
        SetValue(*target);
}

void TSlider::ComposeRuler() {
    // The margin is taken off both ends, so a width of 140 asks for a ruler of 128.
    m_ruler = slider::ComposeRulerImage(
        RulerImage(), m_edgeSize, (Vertical() ? Height() : Width()) - 2 * kMargin, m_orientation);
}

void TSlider::UpdateLayout() {
    std::int32_t value = m_value;
    ComposeRuler();
    const int thumbW = m_thumb->Width(), thumbH = m_thumb->Height();
    const int rulerW = m_ruler.Width(), rulerH = m_ruler.Height();
    if (!Vertical()) {
        // The thicker of ruler and thumb starts at the margin and the other is centred on it: with
        // a thumb 21 high and a ruler 11 high, the ruler's top is (21 - 11) / 2 + 6 = 11.
        int cross = std::max(rulerH, thumbH);
        if (rulerH < thumbH) {
            m_thumb->SetBounds(kMargin, kMargin, thumbW, thumbH);
            m_rulerOrigin = {kMargin, (thumbH - rulerH) / 2 + kMargin};
        } else {
            m_thumb->SetBounds(kMargin, (rulerH - thumbH) / 2 + kMargin, thumbW, thumbH);
            m_rulerOrigin = {kMargin, kMargin};
        }
        // The strip for the points starts one pixel past the thicker part: with cross 21 and
        // height 40 it runs from 28 to 39.
        m_pointsRect = {kMargin, cross + kMargin + 1, kMargin + rulerW, Height() - 1};
    } else {
        int cross = std::max(rulerW, thumbW);
        if (rulerW < thumbW) {
            m_thumb->SetBounds(kMargin, kMargin, thumbW, thumbH);
            m_rulerOrigin = {(thumbW - rulerW) / 2 + kMargin, kMargin};
        } else {
            m_thumb->SetBounds((rulerW - thumbW) / 2 + kMargin, kMargin, thumbW, thumbH);
            m_rulerOrigin = {kMargin, kMargin};
        }
        m_pointsRect = {cross + kMargin + 1, kMargin, Width() - 1, kMargin + rulerH};
    }
    // The thumb was put at the start of the ruler above only for the time being; this moves it to
    // the value's place on the new ruler.
    SetValue(value);
}

void TSlider::Relayout() {
    UpdateLayout();
    RequestRepaint();
}

void TSlider::SizeChanged() {
    ui::CustomControl::SizeChanged();
    // The base class has been told of the new size in either case; only the slider's own layout is
    // held back while it is being built or loaded.
    if (m_constructing || HasState(ui::ComponentState::Loading)) return;
    Relayout();
}
