#pragma once

#include "ui/input.h"
#include "ui/backend/win_peer.h"

namespace ui {

class HeadlessWindowSystem;
class WinControl;

// The headless peer of a windowed control. It stands in for the native
// control too: after the model has had an input event, HeadlessInput hands
// it to the peer, which does what the native control would (a button
// clicks on release, a list box moves its selection with the arrow keys, a
// combo box edits its text) and reports it to the model as a real control's
// notification would. There are no scroll bars: a list box's rows take the
// whole width inside its edge.
//
// A combo box's drop-down list opens with a press on its arrow button, F4,
// or Alt with Up or Down; Up and Down choose the item before or after the
// current one. The open list lies under the combo box, DropDownCount rows
// at most (scrolled so that the current item shows), and holds the pointer
// as a real popup list does: HeadlessInput hands it every mouse event
// until it closes. A press on a row chooses that item, and any press closes
// the list; the release of that press goes nowhere. The list is not drawn.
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

    // The combo box peer whose open list holds the pointer, or nullptr.
    static HeadlessPeer* DroppedList();
    // The screen rectangle of an item's row in the open list; empty when the
    // list is closed or the row is scrolled out of it.
    Rect DroppedItemRect(int index) const;
    // Mouse input that the open list holds (screen coordinates).
    void DroppedListPress(MouseButton button, Point screen);
    void DroppedListRelease();

private:
    void OpenList();
    void CloseList();
    void ComboKeyDown(std::uint16_t key, ShiftState shift);

    HeadlessWindowSystem& m_windows;
    WinControl& m_control;
    int m_changes[32] = {};
    bool m_buttonPressed = false;
};

} // namespace ui
