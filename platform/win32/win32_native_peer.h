#pragma once

#include "win32/win32_peer.h"

namespace ui {

// What the peers of native controls share: a window of a system class
// (subclassed), the model's font as the window's, a repaint when the
// model's colours change (the parent hands them out, WM_CTLCOLOR*).
class Win32NativePeer : public Win32Peer {
public:
    Win32NativePeer(WinControl& control, const CreateParams& params, const wchar_t* systemClass,
                    DWORD style);
    ~Win32NativePeer() override;

    void Changed(PeerChange what) override;

private:
    void ApplyFont();

    HFONT m_font = nullptr;
};

} // namespace ui
