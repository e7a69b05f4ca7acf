/*
 * Turns native left-button and space-bar input into focus changes and clicks on the model, with
 * one flag pairing a press with its release.
 */
#include "headless/headless_button_peer.h"

#include "ui/button.h"

namespace ui {

HeadlessButtonPeer::HeadlessButtonPeer(HeadlessWindowSystem& windows, Button& button)
    : HeadlessNativePeer(windows, button), m_button(button) {}

void HeadlessButtonPeer::NativeMouseDown(MouseButton button, Point) {
    if (button != MouseButton::Left) return;
    m_pressed = true;
    if (m_button.CanFocus()) m_button.SetFocus();
}

void HeadlessButtonPeer::NativeMouseUp(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    // The flag is cleared before WindowClicked runs, so a handler that re-enters the peer finds no
    // press pending.
    bool pressed = m_pressed;
    m_pressed = false;
    if (pressed && m_button.ClientRect().Contains(at)) m_button.WindowClicked();
}

void HeadlessButtonPeer::NativeKeyDown(std::uint16_t key, ShiftState) {
    if (key == keys::Space) m_button.WindowClicked();
}

} // namespace ui
