/*
 * Keeps a native push button and its model in step: the default style flows from model to window
 * through Changed, and clicks flow back through Command.
 */
#include "win32/win32_button_peer.h"

#include "ui/button.h"

namespace ui {

Win32ButtonPeer::Win32ButtonPeer(Button& button, const CreateParams& params)
    : Win32NativePeer(button, params, L"BUTTON",
                      button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
      m_button(button) {}

void Win32ButtonPeer::Changed(PeerChange what) {
    if (what != PeerChange::Default) return Win32NativePeer::Changed(what);
    // TRUE has the button redraw itself in the new style.
    SendMessageW(Window(), BM_SETSTYLE, m_button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                 TRUE);
}

bool Win32ButtonPeer::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    m_button.WindowClicked();
    return true;
}

} // namespace ui
