#pragma once

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

// A flat picture button without a window of its own (painted and
// hit-tested by its parent). The glyph holds NumGlyphs images side by side:
// the first is shown normally, the second when the button is disabled. Its
// bottom-left pixel's colour is transparent.
//
// With a group index above 0 it is a toggle: a click puts it down and the
// other buttons of its group (on the same parent) up; with AllowAllUp a
// click on a down button puts it up again. Click runs OnClick.
class GlyphButton : public Control {
public:
    explicit GlyphButton(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const Bitmap& Glyph() const { return m_glyph; }
    void SetGlyph(const Bitmap& glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    // 1 to 4; other values are refused.
    void SetNumGlyphs(int n);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool allow);
    bool Down() const { return m_down; }
    // Refused when it would leave a group without a down button.
    void SetDown(bool down);
    // The glyph image shown now (0 normal, 1 disabled).
    int ShownGlyph() const;
    // Pressed by the mouse now.
    bool Pressed() const { return m_pressed; }

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void MouseMove(ShiftState shift, int x, int y) override;
    void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    void Click() override;

    void DefineProperties(PropertyFiler& filer) override;

protected:
    bool ClicksOnRelease() const override { return false; }

private:
    void GroupUp();

    Bitmap m_glyph;
    int m_numGlyphs = 1;
    bool m_flat = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_down = false;
    bool m_pressed = false;
    bool m_inside = false;
};

} // namespace ui
