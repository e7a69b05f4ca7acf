#pragma once

#include "headless/headless_native_peer.h"

namespace ui {

class Button;

// The push button: a press focuses it, a release on it after a press on it
// clicks it, and so does the space bar; the click reaches the model as
// WindowClicked. Enter and Esc are the form's (default and cancel buttons).
class HeadlessButtonPeer : public HeadlessNativePeer {
public:
    HeadlessButtonPeer(HeadlessWindowSystem& windows, Button& button);

    void NativeMouseDown(MouseButton button, Point at) override;
    void NativeMouseUp(MouseButton button, Point at) override;
    void NativeKeyDown(std::uint16_t key, ShiftState shift) override;

private:
    Button& m_button;
    bool m_pressed = false;
};

} // namespace ui
