/*
 * Publishes the panel's bevel properties and paints it from the outside in: outer bevel, inner
 * bevel, then the caption in the space left. The setters only store a value and invalidate, so the
 * new look appears at the next Paint.
 */
#include "ui/panel.h"

#include "ui/accelerator.h"
#include "ui/class_builder.h"

namespace ui {

const ClassInfo& Panel::StaticClass() {
    static const std::vector<std::string> cuts{"None", "Lowered", "Raised"};
    static const ClassInfo info =
        ClassBuilder<Panel>("Panel", &WinControl::StaticClass())
            .Enumeration("BevelOuter", cuts, &Panel::BevelOuter, &Panel::SetBevelOuter)
            .Default(EnumIdent{"Raised"})
            .Enumeration("BevelInner", cuts, &Panel::BevelInner, &Panel::SetBevelInner)
            .Default(EnumIdent{"None"})
            .Integer("BevelWidth", &Panel::BevelWidth, &Panel::SetBevelWidth)
            .Default(std::int32_t{1})
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Panel::Panel(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void Panel::SetBevelOuter(BevelCut cut) {
    m_outer = cut;
    Invalidate();
    InvalidateRect(ClientRect());
}

void Panel::SetBevelInner(BevelCut cut) {
    m_inner = cut;
    InvalidateRect(ClientRect());
}

void Panel::SetBevelWidth(int width) {
    if (width < 1) return;
    m_width = width;
    InvalidateRect(ClientRect());
}

void Panel::Paint(Canvas& canvas) {
    Rect r = ClientRect();
    r = DrawBevel(canvas, r, m_outer, m_width);
    r = DrawBevel(canvas, r, m_inner, m_width);
    if (Caption().empty()) return;
    // Set before measuring, because the extent depends on the canvas's current font.
    canvas.SetFont(GetFont());
    std::string text = StripAccelerator(Caption());
    Size extent = canvas.TextExtent(text);
    // A text 40 wide in a space 180 wide starts 70 from its left edge; a wider text than the space
    // starts left of it.
    DrawControlText(canvas, r.left + (r.Width() - extent.width) / 2,
                    r.top + (r.Height() - extent.height) / 2, text, Enabled());
}

} // namespace ui
