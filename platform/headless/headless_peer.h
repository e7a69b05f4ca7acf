#pragma once

#include "ui/backend/win_peer.h"

namespace ui {

class HeadlessWindowSystem;
class WinControl;

// The headless peer of a windowed control that is the model's own (a
// form, a panel, a custom control): a record of the changes it was told
// of; invalidating marks its form's surface for repainting, updating and
// opening a canvas paint it there. The peers of native controls derive
// from HeadlessNativePeer.
class HeadlessPeer : public WinPeer {
public:
    HeadlessPeer(HeadlessWindowSystem& windows, WinControl& control);
    ~HeadlessPeer() override;

    WinControl& Control() { return m_control; }
    const WinControl& Control() const { return m_control; }
    // How often the control reported that kind of change.
    int ChangeCount(PeerChange what) const { return m_changes[static_cast<int>(what)]; }

    void Changed(PeerChange what) override;
    void Invalidate(const Rect& area) override;
    void Update() override;
    void SetFocus() override {}
    void SetCapture(bool) override {}
    std::unique_ptr<Canvas> OpenCanvas() override;
    void* Handle() const override { return nullptr; }

protected:
    HeadlessWindowSystem& Windows() { return m_windows; }

private:
    HeadlessWindowSystem& m_windows;
    WinControl& m_control;
    int m_changes[32] = {};
};

} // namespace ui
