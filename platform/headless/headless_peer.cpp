#include "headless/headless_peer.h"

#include "headless/headless_window_system.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/list_box.h"
#include "ui/sub_canvas.h"

#include <algorithm>

namespace ui {

namespace {

// A canvas on a form's surface, moved to a child window's client area.
class WindowCanvas : public SubCanvas {
public:
    WindowCanvas(Canvas& base, const Rect& area) : SubCanvas(base, area) {}
};

void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr std::uint16_t kF4 = 115;

// The combo box peer whose open list holds the pointer, and whether the
// list closed at a press whose release still belongs to it.
HeadlessPeer* g_listPeer = nullptr;
bool g_releasePending = false;

void EraseLastUtf8(std::string& s) {
    while (!s.empty()) {
        auto b = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((b & 0xC0) != 0x80) break;
    }
}

} // namespace

HeadlessPeer::HeadlessPeer(HeadlessWindowSystem& windows, WinControl& control)
    : m_windows(windows), m_control(control) {}

HeadlessPeer::~HeadlessPeer() {
    if (g_listPeer == this) {
        g_listPeer = nullptr;
        g_releasePending = false;
    }
    if (auto* form = dynamic_cast<Form*>(&m_control); form && !form->Parent())
        m_windows.Drop(*form);
}

void HeadlessPeer::Changed(PeerChange what) {
    auto index = static_cast<std::size_t>(what);
    if (index < std::size(m_changes)) ++m_changes[index];
    if (auto* combo = dynamic_cast<ComboBox*>(&m_control); combo && what == PeerChange::DropDown) {
        if (combo->DroppedDown())
            OpenList();
        else if (g_listPeer == this && !g_releasePending)
            g_listPeer = nullptr;
    }
    if (Form* form = m_control.ParentForm()) m_windows.Dirty(*form);
}

void HeadlessPeer::Invalidate(const Rect&) {
    if (Form* form = m_control.ParentForm()) m_windows.Dirty(*form);
}

void HeadlessPeer::Update() {
    Form* form = m_control.ParentForm();
    if (form && form->Visible()) m_windows.Render(*form);
}

std::unique_ptr<Canvas> HeadlessPeer::OpenCanvas() {
    Form* form = m_control.ParentForm();
    if (!form) return nullptr;
    HeadlessWindowSystem::Surface& s = m_windows.SurfaceOf(*form);
    if (s.dirty) m_windows.Paint(*form);
    Point origin = m_control.ClientToScreen({0, 0});
    Point formOrigin = form->ClientToScreen({0, 0});
    Rect client = m_control.ClientRect();
    return std::make_unique<WindowCanvas>(
        *s.canvas, Rect::FromSize(origin.x - formOrigin.x, origin.y - formOrigin.y, client.Width(),
                                  client.Height()));
}

void HeadlessPeer::NativeMouseDown(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    if (dynamic_cast<Button*>(&m_control)) {
        m_buttonPressed = true;
        if (m_control.CanFocus()) m_control.SetFocus();
    }
    if (auto* combo = dynamic_cast<ComboBox*>(&m_control);
        combo && !combo->DroppedDown() && combo->ButtonRect().Contains(at)) {
        OpenList();
        combo->WindowDropDownChanged(true);
    }
}

void HeadlessPeer::NativeMouseUp(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    if (auto* b = dynamic_cast<Button*>(&m_control)) {
        bool pressed = m_buttonPressed;
        m_buttonPressed = false;
        if (pressed && m_control.ClientRect().Contains(at)) b->WindowClicked();
    }
}

void HeadlessPeer::NativeKeyDown(std::uint16_t key, ShiftState shift) {
    if (auto* list = dynamic_cast<ListBox*>(&m_control)) {
        int count = list->Count();
        if (count == 0) return;
        int current = std::max(list->ItemIndex(), 0);
        int next = current;
        int page = std::max(list->VisibleRows() - 1, 1);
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
        default:
            return;
        }
        next = std::clamp(next, 0, count - 1);
        list->WindowKeyMovedTo(next, shift);
        return;
    }
    if (auto* b = dynamic_cast<Button*>(&m_control)) {
        if (key == keys::Space) b->WindowClicked();
    }
    if (dynamic_cast<ComboBox*>(&m_control)) ComboKeyDown(key, shift);
}

void HeadlessPeer::ComboKeyDown(std::uint16_t key, ShiftState shift) {
    auto& combo = static_cast<ComboBox&>(m_control);
    bool arrow = key == keys::Up || key == keys::Down;
    if (key == kF4 || (arrow && shift.Has(ShiftKey::Alt))) {
        if (combo.DroppedDown()) {
            CloseList();
        } else {
            OpenList();
            combo.WindowDropDownChanged(true);
        }
        return;
    }
    if (!arrow || combo.Count() == 0) return;
    int current = combo.ItemIndex();
    int next = std::clamp(key == keys::Down ? current + 1 : current - 1, 0, combo.Count() - 1);
    if (next != current) combo.WindowItemChosen(next);
}

HeadlessPeer* HeadlessPeer::DroppedList() {
    if (!g_listPeer) return nullptr;
    if (!g_releasePending && !static_cast<ComboBox&>(g_listPeer->m_control).DroppedDown())
        g_listPeer = nullptr;
    return g_listPeer;
}

namespace {

// Where the open list of a combo box lies on the screen, and its first row.
struct ListPlace {
    Rect area;
    int top = 0;
    int rows = 0;
};

ListPlace PlaceOf(const ComboBox& combo) {
    ListPlace place;
    place.rows = std::clamp(combo.Count(), 1, combo.DropDownCount());
    place.top =
        std::clamp(combo.ItemIndex() - place.rows + 1, 0, std::max(combo.Count() - place.rows, 0));
    Point origin = combo.ClientToScreen({0, combo.Height()});
    place.area =
        Rect::FromSize(origin.x, origin.y, combo.Width(), place.rows * combo.ItemHeight() + 2);
    return place;
}

} // namespace

Rect HeadlessPeer::DroppedItemRect(int index) const {
    auto* combo = dynamic_cast<const ComboBox*>(&m_control);
    if (!combo || !combo->DroppedDown() || index < 0 || index >= combo->Count()) return {};
    ListPlace place = PlaceOf(*combo);
    if (index < place.top || index >= place.top + place.rows) return {};
    int h = combo->ItemHeight();
    return Rect::FromSize(place.area.left + 1, place.area.top + 1 + (index - place.top) * h,
                          place.area.Width() - 2, h);
}

void HeadlessPeer::DroppedListPress(MouseButton button, Point screen) {
    auto* combo = dynamic_cast<ComboBox*>(&m_control);
    if (!combo) return;
    g_releasePending = true;
    int row = -1;
    if (button == MouseButton::Left)
        for (int i = 0; i < combo->Count() && row < 0; ++i)
            if (DroppedItemRect(i).Contains(screen)) row = i;
    if (row >= 0) {
        combo->WindowItemChosen(row);
        // A handler may have destroyed the combo box and this peer.
        if (g_listPeer != this) return;
    }
    if (combo->DroppedDown()) combo->WindowDropDownChanged(false);
}

void HeadlessPeer::DroppedListRelease() {
    if (g_listPeer != this) return;
    g_releasePending = false;
    if (!static_cast<ComboBox&>(m_control).DroppedDown()) g_listPeer = nullptr;
}

void HeadlessPeer::OpenList() {
    // One list holds the pointer at a time: an open one elsewhere closes.
    if (g_listPeer && g_listPeer != this) {
        HeadlessPeer* other = g_listPeer;
        g_listPeer = nullptr;
        g_releasePending = false;
        static_cast<ComboBox&>(other->m_control).WindowDropDownChanged(false);
    }
    g_listPeer = this;
    g_releasePending = false;
}

void HeadlessPeer::CloseList() {
    if (g_listPeer == this && !g_releasePending) g_listPeer = nullptr;
    static_cast<ComboBox&>(m_control).WindowDropDownChanged(false);
}

void HeadlessPeer::NativeChar(char32_t ch) {
    if (auto* combo = dynamic_cast<ComboBox*>(&m_control)) {
        std::string text = combo->Text();
        if (ch == 8)
            EraseLastUtf8(text);
        else if (ch >= 32)
            AppendUtf8(text, ch);
        else
            return;
        combo->WindowTextEdited(text);
    }
}

} // namespace ui
