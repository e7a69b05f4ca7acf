/*
 * Gives a window of a system class the model's font and repaints it when colours change; the font
 * handle belongs to the peer.
 */
#include "win32/win32_native_peer.h"

#include "ui/win_control.h"
#include "win32/gdi_font.h"

namespace ui {

Win32NativePeer::Win32NativePeer(WinControl& control, const CreateParams& params,
                                 const wchar_t* systemClass, DWORD style)
    : Win32Peer(control, params, systemClass, style) {
    // Virtual calls made by the base constructor do not reach this class's Changed, so the first
    // font is set here.
    ApplyFont();
}

Win32NativePeer::~Win32NativePeer() {
    if (m_font) DeleteObject(m_font);
}

void Win32NativePeer::Changed(PeerChange what) {
    switch (what) {
    case PeerChange::Font:
        return ApplyFont();
    case PeerChange::Color:
        InvalidateRect(Window(), nullptr, TRUE);
        return;
    default:
        return Win32Peer::Changed(what);
    }
}

void Win32NativePeer::ApplyFont() {
    HFONT old = m_font;
    m_font = MakeGdiFont(Control().GetFont());
    SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    // Deleted only after WM_SETFONT, when the window no longer uses it.
    if (old) DeleteObject(old);
}

} // namespace ui
