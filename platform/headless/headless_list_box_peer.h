#pragma once

#include "headless/headless_native_peer.h"

namespace ui {

class ListBox;

// The list box: the arrow keys, Home, End and the page keys move the
// current row, reported to the model as WindowKeyMovedTo (the model
// selects and scrolls; the mouse is the model's entirely). There are no
// scroll bars: the rows take the whole width inside the edge.
class HeadlessListBoxPeer : public HeadlessNativePeer {
public:
    HeadlessListBoxPeer(HeadlessWindowSystem& windows, ListBox& list);

    void NativeKeyDown(std::uint16_t key, ShiftState shift) override;

private:
    ListBox& m_list;
};

} // namespace ui
