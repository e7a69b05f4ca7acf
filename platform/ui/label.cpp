/*
 * Sizes, places and draws a caption, and moves the focus when its accelerator is typed. Changes of
 * text, font or auto-size lead to AdjustSize, which fits the bounds to the measured text. Paint
 * fills the background, gets the position from TextOrigin and hands the text to the virtual
 * DrawText. ShadowLabel replaces only that last step, so alignment and clipping work the same for
 * both.
 */
#include "ui/label.h"

#include "ui/accelerator.h"
#include "ui/backend/backend.h"
#include "ui/backend/window_system.h"
#include "ui/canvas.h"
#include "ui/class_builder.h"
#include "ui/frame_drawing.h"
#include "ui/win_control.h"

namespace ui {

const ClassInfo& Label::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<Label>("Label", &Control::StaticClass())
            .Boolean("AutoSize", &Label::AutoSize, &Label::SetAutoSize)
            .Default(true)
            .Enumeration("Alignment", {"Left", "Right", "Center"}, &Label::Alignment,
                         &Label::SetAlignment)
            .Default(EnumIdent{"Left"})
            .Boolean("Transparent", &Label::Transparent, &Label::SetTransparent)
            .Default(false)
            .String("FocusControl", &Label::FocusControlName, &Label::SetFocusControlName)
            .Stored([](const Label& l) { return !l.FocusControlName().empty(); })
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Label::Label(Component* owner) : Control(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 13);
}

void Label::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    AdjustSize();
}

void Label::SetAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    Invalidate();
}

void Label::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

// A control set directly wins over the name. The name is looked up again on each call and the
// result is not kept, so a component added to the owner later is still found. A component that is
// not a WinControl gives null.
WinControl* Label::FocusControl() const {
    if (m_focusControl) return m_focusControl;
    if (m_focusName.empty() || !Owner()) return nullptr;
    return dynamic_cast<WinControl*>(Owner()->FindComponent(m_focusName));
}

std::string Label::ShownText() const {
    return StripAccelerator(Caption());
}

// Does nothing while the label is Reading; Loaded calls it again to catch up. The top-left corner
// stays put, so a longer text grows to the right whatever the alignment.
void Label::AdjustSize() {
    if (!m_autoSize || HasState(ComponentState::Reading)) return;
    Backend* backend = InstalledBackend();
    if (!backend) return;
    Size extent = backend->Windows().MeasureText(GetFont(), ShownText());
    SetBounds(Left(), Top(), extent.width, extent.height);
}

void Label::TextChanged() {
    AdjustSize();
}

void Label::FontChanged() {
    AdjustSize();
}

void Label::Loaded() {
    Control::Loaded();
    AdjustSize();
}

void Label::Notification(Component& component, Operation operation) {
    Control::Notification(component, operation);
    // Drops the pointer before it can dangle; FocusControl then falls back to the name.
    if (operation == Operation::Remove && &component == m_focusControl) m_focusControl = nullptr;
}

// Measures with the canvas, so Paint sets the font on it first. In a width of 65, a text 20 wide
// starts at 45 for Right and 22 for Center; one wider than the label gets a negative x.
Point Label::TextOrigin(Canvas& canvas) const {
    Size extent = canvas.TextExtent(ShownText());
    switch (m_alignment) {
    case TextAlignment::Right:
        return {Width() - extent.width, 0};
    case TextAlignment::Center:
        return {(Width() - extent.width) / 2, 0};
    case TextAlignment::Left:
        break;
    }
    return {0, 0};
}

void Label::DrawText(Canvas& canvas, Point at, const std::string& text) {
    DrawControlText(canvas, at.x, at.y, text, Enabled());
}

void Label::SetTextClip(TextClip clip) {
    if (clip == m_textClip) return;
    m_textClip = clip;
    Invalidate();
}

void Label::Paint(Canvas& canvas) {
    if (!m_transparent) {
        canvas.SetBrush({GetColor(), BrushStyle::Solid});
        canvas.FillRect({0, 0, Width(), Height()});
    }
    canvas.SetFont(GetFont());
    if (m_textClip == TextClip::None) {
        DrawText(canvas, TextOrigin(canvas), ShownText());
        return;
    }
    SubCanvas inside(canvas, {0, 0, Width(), Height()}, TextClip::ToArea);
    // The font is set on the sub-canvas as well, because the measuring and drawing below go
    // through it.
    inside.SetFont(GetFont());
    DrawText(inside, TextOrigin(inside), ShownText());
}

bool Label::DialogChar(char32_t ch) {
    auto accel = AcceleratorOf(Caption());
    WinControl* target = FocusControl();
    // The null test comes before CanFocus is called on the target. Any failed condition returns
    // false and leaves the focus where it was.
    if (!accel || !target || !SameLetter(*accel, ch) || !target->CanFocus()) return false;
    target->SetFocus();
    return true;
}

// The registered name is "TShadowLabel", which differs from the C++ class name.
const ClassInfo& ShadowLabel::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<ShadowLabel>("TShadowLabel", &Label::StaticClass())
            .Integer(
                "ShadowColor", [](const ShadowLabel& l) { return l.ShadowColor().ToInt(); },
                [](ShadowLabel& l, std::int32_t v) { l.SetShadowColor(Color::FromInt(v)); })
            .Colors()
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

ShadowLabel::ShadowLabel(Component* owner) : Label(owner) {}

void ShadowLabel::SetShadowColor(Color color) {
    m_shadow = color;
    Invalidate();
}

void ShadowLabel::DrawText(Canvas& canvas, Point at, const std::string& text) {
    Font font = canvas.CurrentFont();
    Font shadow = font;
    shadow.color = m_shadow;
    // The clear brush keeps the second TextOut from painting a background over the shadow, which
    // is drawn first so that the text lies on top.
    canvas.SetBrush({colors::White, BrushStyle::Clear});
    canvas.SetFont(shadow);
    canvas.TextOut(at.x - 1, at.y - 1, text);
    canvas.SetFont(font);
    canvas.TextOut(at.x, at.y, text);
}

} // namespace ui
