#pragma once

#include "win32/win32_native_peer.h"

namespace ui {

class Button;

// The push button: a native BUTTON whose default style follows the model
// and whose clicks (mouse, space, Enter) reach the model as WindowClicked.
class Win32ButtonPeer : public Win32NativePeer {
public:
    Win32ButtonPeer(Button& button, const CreateParams& params);

    void Changed(PeerChange what) override;
    // The native button keeps the pointer itself.
    void SetCapture(bool) override {}

protected:
    bool Command(WORD code) override;

private:
    Button& m_button;
};

} // namespace ui
