/*
 * Turns mouse input into a pressed or toggled state and paints that state as a bevel with a
 * picture on it. The mouse handlers keep m_pressed and m_inside, and MouseUp also switches m_down
 * for a grouped button before it calls Click. Paint reads these flags to choose the bevel and the
 * picture's offset. The buttons of a group share no object: GroupUp finds them by walking the
 * parent's controls and comparing group indexes.
 */
#include "ui/glyph_button.h"

#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/frame_drawing.h"
#include "ui/property_filer.h"
#include "ui/raster_ops.h"
#include "ui/win_control.h"

namespace ui {

const ClassInfo& GlyphButton::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<GlyphButton>("GlyphButton", &Control::StaticClass())
            .Integer("NumGlyphs", &GlyphButton::NumGlyphs, &GlyphButton::SetNumGlyphs)
            .Default(std::int32_t{1})
            .Boolean("Flat", &GlyphButton::Flat, &GlyphButton::SetFlat)
            .Default(false)
            .Integer("GroupIndex", &GlyphButton::GroupIndex, &GlyphButton::SetGroupIndex)
            .Default(std::int32_t{0})
            .Boolean("AllowAllUp", &GlyphButton::AllowAllUp, &GlyphButton::SetAllowAllUp)
            .Default(false)
            .Boolean("Down", &GlyphButton::Down, &GlyphButton::SetDown)
            .Default(false)
            .Build();
    // The comma expression makes the Register call part of an initialiser, so registration runs
    // once, on the first call of StaticClass, after info is built.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

GlyphButton::GlyphButton(Component* owner) : Control(owner) {
    SetBounds(0, 0, 23, 22);
}

void GlyphButton::DefineProperties(PropertyFiler& filer) {
    filer.DefineBinaryProperty(
        "Glyph.Data", [this](const Binary& data) { m_glyph.ReadData(data); },
        [this] { return Binary(m_glyph.WriteData()); }, !m_glyph.Empty());
}

void GlyphButton::SetGlyph(const Bitmap& glyph) {
    m_glyph = glyph;
    Invalidate();
}

void GlyphButton::SetNumGlyphs(int n) {
    // Zero has to stay out because Paint divides the glyph's width by this count.
    if (n < 1 || n > 4) return;
    m_numGlyphs = n;
    Invalidate();
}

void GlyphButton::SetFlat(bool flat) {
    m_flat = flat;
    Invalidate();
}

void GlyphButton::SetGroupIndex(int index) {
    if (index < 0) return;
    m_groupIndex = index;
    if (m_groupIndex == 0) m_down = false;
    Invalidate();
}

void GlyphButton::SetAllowAllUp(bool allow) {
    m_allowAllUp = allow;
}

// Set the group index first: while it is 0, a request for down turns into up. Going up needs
// AllowAllUp, except in the Reading state, when that refusal is skipped.
void GlyphButton::SetDown(bool down) {
    if (m_groupIndex == 0) down = false;
    if (down == m_down) return;
    if (!down && !m_allowAllUp && !HasState(ComponentState::Reading)) return;
    m_down = down;
    if (m_down) GroupUp();
    Invalidate();
}

// Clears m_down in the others directly, because their own SetDown(false) would refuse without
// AllowAllUp. Without a parent there are no neighbours to search.
void GlyphButton::GroupUp() {
    if (!Parent()) return;
    for (Control* c : Parent()->Controls()) {
        auto* other = dynamic_cast<GlyphButton*>(c);
        if (other && other != this && other->m_groupIndex == m_groupIndex && other->m_down) {
            other->m_down = false;
            other->Invalidate();
        }
    }
}

int GlyphButton::ShownGlyph() const {
    return !Enabled() && m_numGlyphs >= 2 ? 1 : 0;
}

void GlyphButton::Paint(Canvas& canvas) {
    Rect r{0, 0, Width(), Height()};
    bool sunken = m_down || (m_pressed && m_inside);
    if (!m_flat || sunken) DrawBevel(canvas, r, sunken ? BevelCut::Lowered : BevelCut::Raised);
    if (m_glyph.Empty()) return;
    int w = m_glyph.Width() / m_numGlyphs;
    int h = m_glyph.Height();
    int index = ShownGlyph();
    // Centres the image and moves it one pixel right and down while sunken: an image 16 wide in a
    // button 23 wide starts at 3, or at 4 when sunken.
    int x = (Width() - w) / 2 + (sunken ? 1 : 0);
    int y = (Height() - h) / 2 + (sunken ? 1 : 0);
    Rect source = Rect::FromSize(index * w, 0, w, h);
    // Taken from the bottom-left pixel of the image being shown, so each image in the strip can
    // have its own transparent colour.
    Pixel key = m_glyph.At(index * w, h - 1);
    // The glyph's transparent colour leaves the face showing.
    Bitmap area = canvas.ReadRect(Rect::FromSize(x, y, w, h));
    for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx) {
            Pixel p = m_glyph.At(index * w + gx, gy);
            if (p != key) area.Set(gx, gy, p);
        }
    (void)source;
    canvas.Draw(x, y, area);
}

void GlyphButton::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (button == MouseButton::Left) {
        m_pressed = true;
        m_inside = true;
        Invalidate();
    }
    Control::MouseDown(button, shift, x, y);
}

void GlyphButton::MouseMove(ShiftState shift, int x, int y) {
    if (m_pressed) {
        bool inside = Rect{0, 0, Width(), Height()}.Contains({x, y});
        if (inside != m_inside) {
            m_inside = inside;
            Invalidate();
        }
    }
    Control::MouseMove(shift, x, y);
}

void GlyphButton::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    // Worked out before m_pressed is cleared below; a release outside the bounds is no click.
    bool click =
        button == MouseButton::Left && m_pressed && Rect{0, 0, Width(), Height()}.Contains({x, y});
    if (button == MouseButton::Left) {
        m_pressed = false;
        m_inside = false;
        Invalidate();
    }
    // The toggle comes before Click, so code run by Click already reads the new Down. Without
    // AllowAllUp a down button stays down, yet Click still runs.
    if (click) {
        if (m_groupIndex > 0) {
            if (!m_down) {
                m_down = true;
                GroupUp();
            } else if (m_allowAllUp) {
                m_down = false;
            }
            Invalidate();
        }
        Click();
    }
    Control::MouseUp(button, shift, x, y);
}

void GlyphButton::Click() {
    Control::Click();
}

} // namespace ui
