#pragma once

#include "slider_types.h"
#include "ui/bitmap.h"
#include "ui/custom_control.h"

// The thumb of a TSlider: a window of its own over the slider showing one
// state of its image, drawn with the olive key colour so that its own
// background (the slider's colour) shows through. The image holds its
// states side by side: the left part normal, the right part pressed (Down).
//
// A left press captures the mouse, so the moves and the release after it
// reach the thumb wherever the pointer goes; when the capture is taken away
// instead, the press ends there and OnCaptureLost runs. Every press is a press: a quick
// second one is not turned into a double click, and the thumb does not click.
// Its moves are drawn at once by the slider, old and new place in one go.
class TSliderThumb : public ui::CustomControl {
public:
    explicit TSliderThumb(ui::Component* owner);

    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    const ui::Bitmap& Image() const { return m_image; }
    ui::Color KeyColor() const { return m_keyColor; }

    // Takes a copy of the image and fits the bounds to one state of it.
    void AssignImage(const ui::Bitmap& source);
    // Width: the image's width div NumStates (0 states count as 1); height:
    // the image's. Keeps left and top.
    void FitToImage();

    bool Down() const { return m_down; }
    void SetDown(bool down);
    // Not range-checked: the image is cut in halves whenever it is above 1.
    TNumThumbStates NumStates() const { return m_numStates; }
    void SetNumStates(TNumThumbStates states);

    // Whether the left button went down on the thumb and is not yet released.
    bool LeftButtonHeld() const { return m_leftHeld; }

    void Paint(ui::Canvas& canvas) override;
    void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void CaptureLost() override;

    ui::NotifyEvent OnCaptureLost;

protected:
    bool ClicksOnRelease() const override { return false; }

private:
    void RequestRepaint() { InvalidateRect(ClientRect()); }

    ui::Bitmap m_image;
    ui::Color m_keyColor;
    bool m_down = false;
    TNumThumbStates m_numStates = 2;
    bool m_leftHeld = false;
};
