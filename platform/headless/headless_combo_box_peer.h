#pragma once

#include "headless/headless_native_peer.h"

namespace ui {

class ComboBox;

// The editable drop-down combo box. Typed characters edit its text
// (Backspace takes the last character), reported as WindowTextEdited; Up
// and Down choose the item before or after the current one.
//
// Its drop-down list opens with a press on its arrow button, F4, or Alt
// with Up or Down. The open list lies under the combo box, DropDownCount
// rows at most (scrolled so that the current item shows), and holds the
// pointer as a real popup list does: HeadlessInput hands it every mouse
// event until it closes. A press on a row chooses that item, and any press
// closes the list; the release of that press goes nowhere. The list is not
// drawn.
class HeadlessComboBoxPeer : public HeadlessNativePeer {
public:
    HeadlessComboBoxPeer(HeadlessWindowSystem& windows, ComboBox& combo);
    ~HeadlessComboBoxPeer() override;

    void Changed(PeerChange what) override;
    void NativeMouseDown(MouseButton button, Point at) override;
    void NativeKeyDown(std::uint16_t key, ShiftState shift) override;
    void NativeChar(char32_t ch) override;

    // The combo box peer whose open list holds the pointer, or nullptr.
    static HeadlessComboBoxPeer* DroppedList();
    // The screen rectangle of an item's row in the open list; empty when the
    // list is closed or the row is scrolled out of it.
    Rect DroppedItemRect(int index) const;
    // Mouse input that the open list holds (screen coordinates).
    void DroppedListPress(MouseButton button, Point screen);
    void DroppedListRelease();

private:
    void OpenList();
    void CloseList();

    ComboBox& m_combo;
};

} // namespace ui
