/*
 * Translates the model's window parameters into Win32 style bits: the window level picks the base
 * style, then each requested feature adds its own bits to the normal or extended set.
 */
#include "win32/win32_styles.h"

namespace ui {

Win32Styles StylesFor(const CreateParams& params, WindowLevel level, ClientEdge edge) {
    Win32Styles s;
    if (level == WindowLevel::Child) {
        s.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    } else {
        s.style = WS_CLIPCHILDREN;
        // A captioned top-level window needs no bit here, since WS_OVERLAPPED is zero.
        if (!params.Has(WindowStyle::Caption)) s.style |= WS_POPUP;
    }
    if (params.Has(WindowStyle::Caption)) s.style |= WS_CAPTION;
    if (params.Has(WindowStyle::Border)) s.style |= WS_BORDER;
    if (params.Has(WindowStyle::SizeBorder)) s.style |= WS_THICKFRAME;
    if (params.Has(WindowStyle::DialogFrame)) {
        s.style |= WS_DLGFRAME;
        s.exStyle |= WS_EX_DLGMODALFRAME;
    }
    if (params.Has(WindowStyle::SystemMenu)) s.style |= WS_SYSMENU;
    if (params.Has(WindowStyle::MinimizeBox)) s.style |= WS_MINIMIZEBOX;
    if (params.Has(WindowStyle::MaximizeBox)) s.style |= WS_MAXIMIZEBOX;
    if (params.Has(WindowStyle::ToolWindow)) s.exStyle |= WS_EX_TOOLWINDOW;
    if (params.Has(WindowStyle::TabStop)) s.style |= WS_TABSTOP;
    // Either source is enough: the caller's edge can add the sunken border when the parameters
    // don't ask for it.
    if (params.Has(WindowStyle::ClientEdge) || edge == ClientEdge::Sunken)
        s.exStyle |= WS_EX_CLIENTEDGE;
    return s;
}

} // namespace ui
