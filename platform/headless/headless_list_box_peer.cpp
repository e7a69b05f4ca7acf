/*
 * Works out the row a navigation key leads to and hands it to the model, which owns the current
 * row.
 */
#include "headless/headless_list_box_peer.h"

#include "ui/list_box.h"

#include <algorithm>
#include <optional>

namespace ui {

HeadlessListBoxPeer::HeadlessListBoxPeer(HeadlessWindowSystem& windows, ListBox& list)
    : HeadlessNativePeer(windows, list), m_list(list) {}

void HeadlessListBoxPeer::NativeKeyDown(std::uint16_t key, ShiftState shift) {
    int count = m_list.Count();
    if (count == 0) return;
    int current = std::max(m_list.ItemIndex(), 0);
    // At least 1, so the page keys still move in a list one row high; with 10 rows visible, Next
    // from row 3 aims at row 12.
    int page = std::max(m_list.VisibleRows() - 1, 1);
    std::optional<int> next;
    switch (key) {
    case keys::Up:
        next = current - 1;
        break;
    case keys::Down:
        next = current + 1;
        break;
    case keys::Home:
        next = 0;
        break;
    case keys::End:
        next = count - 1;
        break;
    case keys::Prior:
        next = current - page;
        break;
    case keys::Next:
        next = current + page;
        break;
    }
    if (next) m_list.WindowKeyMovedTo(std::clamp(*next, 0, count - 1), shift);
}

} // namespace ui
