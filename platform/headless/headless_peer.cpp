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
    if (auto* form = dynamic_cast<Form*>(&m_control); form && !form->Parent())
        m_windows.Drop(*form);
}

void HeadlessPeer::Changed(PeerChange what) {
    ++m_changes[static_cast<int>(what)];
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

void HeadlessPeer::NativeMouseDown(MouseButton button, Point) {
    if (button != MouseButton::Left) return;
    if (dynamic_cast<Button*>(&m_control)) {
        m_buttonPressed = true;
        if (m_control.CanFocus()) m_control.SetFocus();
    }
}

void HeadlessPeer::NativeMouseUp(MouseButton button, Point at) {
    if (button != MouseButton::Left) return;
    if (auto* b = dynamic_cast<Button*>(&m_control)) {
        bool pressed = m_buttonPressed;
        m_buttonPressed = false;
        if (pressed && m_control.ClientRect().Contains(at)) b->NativeClicked();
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
        list->UserMoveTo(next, shift);
        return;
    }
    if (auto* b = dynamic_cast<Button*>(&m_control)) {
        if (key == keys::Space) b->NativeClicked();
    }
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
        combo->TextEditedByUser(text);
    }
}

} // namespace ui
