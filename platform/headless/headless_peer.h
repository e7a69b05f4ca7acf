#pragma once

#include "ui/input.h"
#include "ui/win_peer.h"

namespace ui {

class HeadlessWindowSystem;
class WinControl;

// The headless peer of a windowed control. It stands in for the native
// control too: after the model has had an input event, HeadlessInput hands
// it to the peer, which does what the native control would (a button
// clicks on release, a list box moves its selection with the arrow keys, a
// combo box edits its text) and reports it to the model as a real control's
// notification would.
class HeadlessPeer : public WinPeer {
public:
    HeadlessPeer(HeadlessWindowSystem& windows, WinControl& control);
    ~HeadlessPeer() override;

    WinControl& Control() { return m_control; }
    int ChangeCount(PeerChange what) const { return m_changes[static_cast<int>(what)]; }

    void Changed(PeerChange what) override;
    void Invalidate(const Rect& area) override;
    void Update() override;
    void SetFocus() override {}
    void SetCapture(bool) override {}
    std::unique_ptr<Canvas> OpenCanvas() override;
    void* Handle() const override { return nullptr; }

    // The native control's share of input (see above).
    void NativeMouseDown(MouseButton button, Point at);
    void NativeMouseUp(MouseButton button, Point at);
    void NativeKeyDown(std::uint16_t key, ShiftState shift);
    void NativeChar(char32_t ch);

private:
    HeadlessWindowSystem& m_windows;
    WinControl& m_control;
    int m_changes[16] = {};
    bool m_buttonPressed = false;
};

} // namespace ui
