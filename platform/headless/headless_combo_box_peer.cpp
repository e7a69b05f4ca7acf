/*
 * Edits a combo box from native keys and characters, and runs its drop-down list without a window
 * of its own. The model decides whether the list is open; two file-level variables record which
 * peer holds the pointer and whether a release is still owed to it. OpenList and CloseList update
 * them before telling the model, because the model's notification can come back through Changed.
 * Row rectangles are computed afresh from the model on each request, so nothing about the list's
 * layout is stored.
 */
#include "headless/headless_combo_box_peer.h"

#include "sys/utf8.h"
#include "ui/combo_box.h"

#include <algorithm>
#include <string>

namespace ui {

namespace {

constexpr std::uint16_t kF4 = 115;
constexpr char32_t kBackspace = 8;

// The combo box peer whose open list holds the pointer, and whether the
// list closed at a press whose release still belongs to it.
HeadlessComboBoxPeer* g_listPeer = nullptr;
bool g_releasePending = false;

// Where the open list of a combo box lies on the screen, and its first row.
struct ListPlace {
    Rect area;
    int top = 0;
    int rows = 0;
};

ListPlace PlaceOf(const ComboBox& combo) {
    ListPlace place;
    // An empty combo box still gets a list one row high. DropDownCount must be at least 1 for the
    // clamp to be valid.
    place.rows = std::clamp(combo.Count(), 1, combo.DropDownCount());
    // Puts the current item on the last visible row where scrolling allows: item 9 of 20 with 8
    // rows gives top 2, showing 2 to 9. With no current item (-1) the result is clamped to 0.
    place.top =
        std::clamp(combo.ItemIndex() - place.rows + 1, 0, std::max(combo.Count() - place.rows, 0));
    Point origin = combo.ClientToScreen({0, combo.Height()});
    // The 2 extra pixels are a one-pixel edge above and below the rows, which DroppedItemRect
    // steps over.
    place.area =
        Rect::FromSize(origin.x, origin.y, combo.Width(), place.rows * combo.ItemHeight() + 2);
    return place;
}

} // namespace

HeadlessComboBoxPeer::HeadlessComboBoxPeer(HeadlessWindowSystem& windows, ComboBox& combo)
    : HeadlessNativePeer(windows, combo), m_combo(combo) {}

HeadlessComboBoxPeer::~HeadlessComboBoxPeer() {
    if (g_listPeer == this) {
        g_listPeer = nullptr;
        g_releasePending = false;
    }
}

void HeadlessComboBoxPeer::Changed(PeerChange what) {
    if (what == PeerChange::DropDown) {
        // A list closed by a press stays registered until DroppedListRelease, so that its release
        // is not passed to the window underneath.
        if (m_combo.DroppedDown())
            OpenList();
        else if (g_listPeer == this && !g_releasePending)
            g_listPeer = nullptr;
    }
    HeadlessNativePeer::Changed(what);
}

void HeadlessComboBoxPeer::NativeMouseDown(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    if (!m_combo.DroppedDown() && m_combo.ButtonRect().Contains(at)) {
        OpenList();
        m_combo.WindowDropDownChanged(true);
    }
}

void HeadlessComboBoxPeer::NativeKeyDown(std::uint16_t key, ShiftState shift) {
    bool arrow = key == keys::Up || key == keys::Down;
    if (key == kF4 || (arrow && shift.Has(ShiftKey::Alt))) {
        if (m_combo.DroppedDown()) {
            CloseList();
        } else {
            OpenList();
            m_combo.WindowDropDownChanged(true);
        }
        return;
    }
    if (!arrow || m_combo.Count() == 0) return;
    int current = m_combo.ItemIndex();
    // With no current item both arrows choose item 0. At either end the clamp gives the current
    // index again and nothing is reported.
    int next = std::clamp(key == keys::Down ? current + 1 : current - 1, 0, m_combo.Count() - 1);
    if (next != current) m_combo.WindowItemChosen(next);
}

void HeadlessComboBoxPeer::NativeChar(char32_t ch) {
    std::string text = m_combo.Text();
    if (ch == kBackspace)
        text.erase(sys::LastUtf8Start(text));
    else if (ch >= 32)
        sys::AppendUtf8(text, ch);
    else
        return;
    m_combo.WindowTextEdited(text);
}

HeadlessComboBoxPeer* HeadlessComboBoxPeer::DroppedList() {
    if (!g_listPeer) return nullptr;
    if (!g_releasePending && !g_listPeer->m_combo.DroppedDown()) g_listPeer = nullptr;
    return g_listPeer;
}

Rect HeadlessComboBoxPeer::DroppedItemRect(int index) const {
    if (!m_combo.DroppedDown() || index < 0 || index >= m_combo.Count()) return {};
    ListPlace place = PlaceOf(m_combo);
    if (index < place.top || index >= place.top + place.rows) return {};
    int h = m_combo.ItemHeight();
    return Rect::FromSize(place.area.left + 1, place.area.top + 1 + (index - place.top) * h,
                          place.area.Width() - 2, h);
}

void HeadlessComboBoxPeer::DroppedListPress(MouseButton button, Point screen) {
    // Set before any handler runs: Changed then leaves g_listPeer alone when the list closes, and
    // a changed g_listPeer below can signal that this peer is gone.
    g_releasePending = true;
    int row = -1;
    if (button == MouseButton::Left)
        for (int i = 0; i < m_combo.Count() && row < 0; ++i)
            if (DroppedItemRect(i).Contains(screen)) row = i;
    if (row >= 0) {
        m_combo.WindowItemChosen(row);
        // A handler may have destroyed the combo box and this peer.
        if (g_listPeer != this) return;
    }
    if (m_combo.DroppedDown()) m_combo.WindowDropDownChanged(false);
}

void HeadlessComboBoxPeer::DroppedListRelease() {
    if (g_listPeer != this) return;
    g_releasePending = false;
    // A list that is open again by the time of the release keeps the pointer.
    if (!m_combo.DroppedDown()) g_listPeer = nullptr;
}

void HeadlessComboBoxPeer::OpenList() {
    // One list holds the pointer at a time: an open one elsewhere closes.
    if (g_listPeer && g_listPeer != this) {
        HeadlessComboBoxPeer* other = g_listPeer;
        // Cleared before the other model is told, so its peer's Changed finds nothing to undo.
        g_listPeer = nullptr;
        g_releasePending = false;
        other->m_combo.WindowDropDownChanged(false);
    }
    g_listPeer = this;
    g_releasePending = false;
}

void HeadlessComboBoxPeer::CloseList() {
    if (g_listPeer == this && !g_releasePending) g_listPeer = nullptr;
    m_combo.WindowDropDownChanged(false);
}

} // namespace ui
