// The slider's painting: the composed ruler, the focus rectangle, the ticks.
#include "keyed_drawing.h"
#include "slider.h"
#include "slider_geometry.h"

namespace {

constexpr int kFocusInset = 2;

// Clears the paint canvas however the paint ends.
class PaintScope {
public:
    PaintScope(ui::Canvas*& slot, ui::Canvas& canvas) : m_slot(slot) { m_slot = &canvas; }
    ~PaintScope() { m_slot = nullptr; }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    ui::Canvas*& m_slot;
};

} // namespace

void TSlider::Paint(ui::Canvas& canvas) {
    // DrawTicks draws on m_paintCanvas, so an OnDrawPoints handler can call it during the paint;
    // outside a paint the pointer is null and DrawTicks returns at once.
    PaintScope scope(m_paintCanvas, canvas);
    if (m_ruler.Width() > 0)
        slider::DrawKeyedImage(canvas, m_rulerOrigin.x, m_rulerOrigin.y, m_ruler,
                               ui::colors::Olive);
    if (m_options.Has(TSliderOption::soShowFocus) && m_hasFocus &&
        !HasState(ui::ComponentState::Designing)) {
        ui::Rect r = ClientRect();
        canvas.DrawFocusRect({r.left + kFocusInset, r.top + kFocusInset, r.right - kFocusInset,
                              r.bottom - kFocusInset});
    }
    if (m_options.Has(TSliderOption::soShowPoints)) {
        // A handler replaces the default ticks altogether; to keep them it must call DrawTicks
        // itself.
        if (OnDrawPoints)
            OnDrawPoints(*this);
        else
            DrawTicks(m_increment, 3, 4);
    }
    ui::CustomControl::Paint(canvas);
}

void TSlider::DrawTicks(std::int32_t step, int tickLength, int endTickLength) {
    if (!m_paintCanvas) return;
    ui::Canvas& canvas = *m_paintCanvas;
    const std::int64_t k = slider::TickMultiple(m_minValue, m_maxValue, step, RulerTravel());
    // A step below 1 counts as 1 here. The loop counts in 64 bits because v may pass the largest
    // 32-bit value on its last addition when m_maxValue lies near it.
    const std::int64_t spacing = k * std::max(step, 1);
    for (std::int64_t v = m_minValue; v <= m_maxValue; v += spacing) {
        auto value = static_cast<std::int32_t>(v);
        // The maximum gets its long tick only if the spacing lands on it: from 0 to 10 with
        // spacing 3, ticks stand at 0, 3, 6 and 9.
        int length = value == m_minValue || value == m_maxValue ? endTickLength : tickLength;
        int p = OffsetOfValue(value);
        if (Vertical()) {
            // Half the thumb is added to the offset: a thumb 20 high puts the tick at p + 10.
            int y = p + m_thumb->Height() / 2;
            canvas.Rectangle({m_pointsRect.left, y, m_pointsRect.left + length, y + 1});
        } else {
            int x = p + m_thumb->Width() / 2;
            canvas.Rectangle({x, m_pointsRect.top, x + 1, m_pointsRect.top + length});
        }
    }
}
