#pragma once

#include "ui/control.h"
#include "ui/sub_canvas.h"

namespace ui {

enum class TextAlignment { Left, Right, Center };

class WinControl;

// A text without a window: caption, alignment, font, colour (or
// transparent), auto-size (the bounds follow the text) or fixed size (the
// text may run past the bounds unless TextClip cuts it there), and
// an accelerator ("&x" in the caption) that focuses FocusControl.
class Label : public Control {
public:
    explicit Label(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // ToArea: the text shows only inside the bounds.
    TextClip GetTextClip() const { return m_textClip; }
    void SetTextClip(TextClip clip);
    // The control focused by the accelerator: set directly, or by name
    // (designs), found among the owner's components when needed.
    WinControl* FocusControl() const;
    void SetFocusControl(WinControl* control) { m_focusControl = control; }
    const std::string& FocusControlName() const { return m_focusName; }
    void SetFocusControlName(const std::string& name) { m_focusName = name; }

    // The text as drawn and where its top-left corner lies.
    std::string ShownText() const;
    Point TextOrigin(Canvas& canvas) const;

    void Paint(Canvas& canvas) override;
    bool DialogChar(char32_t ch) override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;
    void Notification(Component& component, Operation operation) override;

protected:
    // Draws the text; the shadowed label draws its shadow first.
    virtual void DrawText(Canvas& canvas, Point at, const std::string& text);
    void AdjustSize();

private:
    bool m_autoSize = true;
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_transparent = false;
    TextClip m_textClip = TextClip::None;
    WinControl* m_focusControl = nullptr;
    std::string m_focusName;
};

// A label drawn over a one-pixel shadow of ShadowColor, offset one pixel up
// and to the left.
class ShadowLabel : public Label {
public:
    explicit ShadowLabel(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    Color ShadowColor() const { return m_shadow; }
    void SetShadowColor(Color color);

protected:
    void DrawText(Canvas& canvas, Point at, const std::string& text) override;

private:
    Color m_shadow = Color::System(SystemColor::ButtonHighlight);
};

} // namespace ui
