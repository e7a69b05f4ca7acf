#pragma once

#include "slider_module.h"
#include "slider_thumb.h"
#include "slider_types.h"
#include "ui/bitmap.h"
#include "ui/custom_control.h"

#include <array>
#include <cstdint>
#include <optional>

// TSlider: a position control drawn from images, a ruler along which a
// thumb (TSliderThumb, a child window) moves, horizontal or vertical. It
// holds Value in [MinValue, MaxValue] and puts the thumb at the matching
// pixel: the thumb's leading edge travels from 6 pixels in over
// RulerTravel() pixels; a vertical slider has MinValue at the bottom.
//
// The user drags the thumb (OnChange for every new value, OnStopTracking
// on the release), presses beside it (one Increment toward the pointer at
// once, then one every 400 ms while held, on window timer 1), or uses Home,
// End and the arrow keys of the slider's direction without modifiers. A
// lost mouse capture (a box, another window) ends a drag or a press as a
// release would, but moves nothing and fires no OnStopTracking.
// Without soSmooth the thumb and a dragged value snap to the Increment grid
// counted from MinValue; steps go to multiples of Increment counted from 0.
//
// Setters refuse values outside their rule silently (EdgeSize, Increment,
// MinValue, MaxValue); SetValue clamps. The four images start as the built-in
// resources "W95_HTB", "W95_HRL", "W95_VTB", "W95_VRL"; an image set by the
// caller is a deep copy, marks its slot in UserImages and is stored with the
// form ("ImageHThumb.Data" and the like, then "UserImages", one byte).
// Passing nullptr restores the built-in image.
//
// A quick second press on the slider or its thumb is a press, never a
// double click. The thumb shows cursor slider::kSliderHandCursor, which
// slider::RegisterSliderCursors() enters in the screen's cursor table.
class TSlider : public ui::CustomControl {
public:
    explicit TSlider(ui::Component* owner);
    ~TSlider() override;

    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    // Image slots, in this order.
    enum Slot { kHThumb = 0, kHRuler = 1, kVThumb = 2, kVRuler = 3 };
    // The slot's own bitmap (not a copy). Changing it directly reaches the
    // ruler at the next layout update and the thumb at the next assignment.
    ui::Bitmap& Image(int slot) { return m_images[slot]; }
    const ui::Bitmap& Image(int slot) const { return m_images[slot]; }
    // nullptr restores the built-in image.
    void SetImage(int slot, const ui::Bitmap* image);
    bool IsImageStored(int slot) const { return (m_userImages >> slot) & 1u; }
    std::uint8_t UserImages() const { return m_userImages; }

    ui::Bitmap& ImageHThumb() { return m_images[kHThumb]; }
    ui::Bitmap& ImageHRuler() { return m_images[kHRuler]; }
    ui::Bitmap& ImageVThumb() { return m_images[kVThumb]; }
    ui::Bitmap& ImageVRuler() { return m_images[kVRuler]; }
    void SetImageHThumb(const ui::Bitmap* image) { SetImage(kHThumb, image); }
    void SetImageHRuler(const ui::Bitmap* image) { SetImage(kHRuler, image); }
    void SetImageVThumb(const ui::Bitmap* image) { SetImage(kVThumb, image); }
    void SetImageVRuler(const ui::Bitmap* image) { SetImage(kVRuler, image); }

    std::int32_t EdgeSize() const { return m_edgeSize; }
    // Taken only when twice the value is less than the current ruler image's
    // length (its width, or for a vertical slider its height). While a stored
    // form is read, a refused value is tried again after loading.
    void SetEdgeSize(std::int32_t edge);
    TNumThumbStates NumThumbStates() const { return m_thumb->NumStates(); }
    void SetNumThumbStates(TNumThumbStates states) { m_thumb->SetNumStates(states); }
    TSliderOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TSliderOrientation orientation);
    TSliderOptions Options() const { return m_options; }
    // Repaints; the thumb stays where it is until the next assignment.
    void SetOptions(TSliderOptions options);
    std::int32_t Increment() const { return m_increment; }
    // Taken when above 0; re-places the thumb on the grid.
    void SetIncrement(std::int32_t increment);
    std::int32_t MinValue() const { return m_minValue; }
    // Taken when not above MaxValue - Increment; Value stays as it is. While a
    // stored form is read, a refused minimum is tried again after loading,
    // once the maximum stored after it has arrived.
    void SetMinValue(std::int32_t value);
    std::int32_t MaxValue() const { return m_maxValue; }
    // Taken when not below MinValue + Increment; Value stays as it is.
    void SetMaxValue(std::int32_t value);
    std::int32_t Value() const { return m_value; }
    // Clamped to the range; OnChange when it differs from the old value.
    void SetValue(std::int32_t value);

    // Layout, for painting and for handlers of OnDrawPoints.
    TSliderThumb& Thumb() { return *m_thumb; }
    const TSliderThumb& Thumb() const { return *m_thumb; }
    const ui::Bitmap& Ruler() const { return m_ruler; }
    ui::Point RulerOrigin() const { return m_rulerOrigin; }
    const ui::Rect& PointsRect() const { return m_pointsRect; }
    // The thumb's travel in pixels (may be 0 or less: then every value is at
    // the first pixel).
    std::int32_t RulerTravel() const;
    // The thumb's left (vertical: top) for a value, and the value under a
    // thumb left (top).
    std::int32_t OffsetOfValue(std::int32_t value) const;
    std::int32_t ValueAtOffset(std::int32_t offset) const;
    // The canvas of the paint in progress (for OnDrawPoints), else nullptr.
    ui::Canvas* PaintCanvas() const { return m_paintCanvas; }

    // Interaction state.
    bool Sliding() const { return m_sliding; }
    bool Tracking() const { return m_tracking; }
    bool TimerActive() const { return m_timerActive; }
    bool HasFocus() const { return m_hasFocus; }

    // Platform notifications.
    void Paint(ui::Canvas& canvas) override;
    void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void MouseMove(ui::ShiftState shift, int x, int y) override;
    void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
    ui::DialogCode WantedKeys() const override { return ui::DialogCode::Arrows; }
    void FocusChanged(ui::WinControl* focused) override;
    void TimerTick(int number) override;
    // A press beside the thumb ends as at its release.
    void CaptureLost() override;
    void SizeChanged() override;
    void Loaded() override;
    void DefineProperties(ui::PropertyFiler& filer) override;
    // The thumb is part of the slider, not a component of the stored form.
    std::vector<ui::Component*> StreamChildren() const override { return {}; }

    ui::NotifyEvent OnChange;
    ui::NotifyEvent OnDrawPoints;
    ui::NotifyEvent OnStopTracking;

protected:
    // The thumb's mouse handlers.
    virtual void ThumbPressed(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift,
                              int x, int y);
    virtual void ThumbMoved(ui::Component& sender, ui::ShiftState shift, int x, int y);
    virtual void ThumbReleased(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift,
                               int x, int y);
    // The drag ends where the thumb is, without OnStopTracking: the user
    // released nothing there.
    virtual void ThumbCaptureLost(ui::Component& sender);
    // The built-in ticks.
    virtual void DrawTicks(std::int32_t step, int tickLength, int endTickLength);
    // Runs OnChange.
    virtual void ValueChanged();

    void UpdateLayout();
    void ComposeRuler();
    void MoveThumbTo(std::int32_t offset);
    void StepValue(TSliderStep step);
    TSliderStep StepKindAt(int x, int y) const;
    void RepeatStep();
    void EndTracking();

private:
    bool Vertical() const { return m_orientation == TSliderOrientation::soVertical; }
    const ui::Bitmap& ThumbImage() const { return m_images[Vertical() ? kVThumb : kHThumb]; }
    const ui::Bitmap& RulerImage() const { return m_images[Vertical() ? kVRuler : kHRuler]; }
    // A layout update and a repaint request.
    void Relayout();
    // Marks the whole window for the next paint.
    void RequestRepaint() { InvalidateRect(ClientRect()); }

    std::uint8_t m_userImages = 0;
    std::array<ui::Bitmap, 4> m_images;
    std::int32_t m_edgeSize = 2;
    ui::Bitmap m_ruler;
    ui::Point m_rulerOrigin;
    TSliderThumb* m_thumb = nullptr;
    ui::Rect m_pointsRect;
    TSliderOrientation m_orientation = TSliderOrientation::soHorizontal;
    TSliderOptions m_options{TSliderOption::soShowFocus, TSliderOption::soShowPoints,
                             TSliderOption::soSmooth};
    std::int32_t m_minValue = 0;
    std::int32_t m_maxValue = 100;
    std::int32_t m_increment = 10;
    std::int32_t m_value = 0;
    std::int32_t m_hitOffset = 0;
    bool m_hasFocus = false;
    bool m_sliding = false;
    bool m_tracking = false;
    bool m_timerActive = false;
    ui::Point m_mousePos;
    TSliderStep m_trackStep = TSliderStep::skNone;
    bool m_constructing = true;
    // Values read from a stored form before what they are checked against
    // (EdgeSize before Orientation, MinValue before MaxValue): tried again
    // after loading.
    std::optional<std::int32_t> m_pendingEdgeSize;
    std::optional<std::int32_t> m_pendingMinValue;
    ui::Canvas* m_paintCanvas = nullptr;
};
