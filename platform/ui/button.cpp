/*
 * Publishes a button's properties to form streams, turns native and keyboard clicks into one click
 * path, and paints the button on a canvas. WindowClicked is the entry for native clicks and for a
 * matching accelerator; it runs Click through the application's Dispatch. Click hands a modal
 * result to the parent form before the inherited click runs. Painting reads the default flag,
 * focus, caption and font afresh each time, so a focus change just invalidates the client area.
 */
#include "ui/button.h"

#include "ui/accelerator.h"
#include "ui/application.h"
#include "ui/class_builder.h"
#include "ui/form.h"
#include "ui/frame_drawing.h"

namespace ui {

const ClassInfo& Button::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<Button>("Button", &WinControl::StaticClass())
            .Enumeration("ModalResult",
                         {"None", "Ok", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"},
                         &Button::GetModalResult, &Button::SetModalResult)
            .Default(EnumIdent{"None"})
            .Boolean("Default", &Button::Default, &Button::SetDefault)
            .Default(false)
            .Boolean("Cancel", &Button::Cancel, &Button::SetCancel)
            .Default(false)
            .Build();
    // The comma expression gives the static a value, so registration runs once, on the first call.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Button::Button(Component* owner) : WinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void Button::SetDefault(bool isDefault) {
    m_default = isDefault;
    PeerChanged(PeerChange::Default);
}

void Button::Click() {
    if (m_modalResult != ModalResult::None)
        if (Form* form = ParentForm()) form->SetModalResult(m_modalResult);
    WinControl::Click();
}

void Button::WindowClicked() {
    Application::Instance().Dispatch([this] { Click(); });
}

bool Button::DialogChar(char32_t ch) {
    auto accel = AcceleratorOf(Caption());
    // Returning false leaves the character unhandled: no accelerator, another letter, or a button
    // that cannot take focus.
    if (!accel || !SameLetter(*accel, ch) || !CanFocus()) return false;
    SetFocus();
    WindowClicked();
    return true;
}

void Button::FocusChanged(WinControl*) {
    InvalidateRect(ClientRect());
}

void Button::Paint(Canvas& canvas) {
    Rect r = ClientRect();
    if (m_default || Focused()) {
        canvas.SetBrush({Color::System(SystemColor::WindowText), BrushStyle::Solid});
        canvas.FrameRect(r);
        // The dark frame uses up one pixel per side, so the bevel moves inward: 75 by 25 leaves 1,
        // 1, 74, 24.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    DrawBevel(canvas, r, BevelCut::Raised);
    canvas.SetFont(GetFont());
    std::string text = StripAccelerator(Caption());
    Size extent = canvas.TextExtent(text);
    // Text 31 wide in a 75 wide button starts at 22; wider text gets a negative start and is
    // clipped at both ends.
    DrawControlText(canvas, (Width() - extent.width) / 2, (Height() - extent.height) / 2, text,
                    Enabled());
    if (Focused()) canvas.DrawFocusRect({3, 3, Width() - 3, Height() - 3});
}

} // namespace ui
