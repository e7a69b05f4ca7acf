#include "headless/headless_input.h"

#include "headless/headless_combo_box_peer.h"
#include "headless/headless_window_system.h"
#include "sys/utf8.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui {

namespace {
enum Kind { Down, Move, Up };

// The native control's share of input, for a control that has one.
HeadlessNativePeer* NativePeerOf(WinControl& w) {
    return dynamic_cast<HeadlessNativePeer*>(w.Peer());
}

} // namespace

Point HeadlessInput::At(const Control& control, Point local) {
    return control.ClientToScreen(local);
}

WinControl* HeadlessInput::MouseTarget(Point screen) const {
    Screen& s = Screen::Instance();
    if (WinControl* capture = s.CaptureControl()) return capture;
    WinControl* window = s.WindowAt(screen);
    // A disabled window gets no mouse input; nor does anything on a
    // disabled form.
    for (WinControl* w = window; w; w = w->Parent())
        if (!w->Enabled()) return nullptr;
    return window;
}

// Each event reaches the model as one window message would: whatever a
// handler raises goes to the application's error box, and the rest of that
// event's handling (the native control's share) is skipped.
void HeadlessInput::Deliver(const std::function<void()>& event) {
    Application::Instance().Dispatch(event);
}

void HeadlessInput::Mouse(int kind, MouseButton button, ShiftState shift) {
    Deliver([&] { MouseEvent(kind, button, shift); });
}

void HeadlessInput::MouseEvent(int kind, MouseButton button, ShiftState shift) {
    // A press while the menu is open only closes it.
    if (kind == Down && m_menu.Active()) {
        m_menu.Close();
        m_swallowRelease = true;
        return;
    }
    if (kind == Up && m_swallowRelease) {
        m_swallowRelease = false;
        return;
    }
    if (kind == Down) m_menuKey = 0;
    if (DroppedListMouse(kind, button)) return;
    WinControl* window = MouseTarget(m_pos);
    if (!window) return;
    Point local = window->ScreenToClient(m_pos);
    if (kind == Down) {
        if (Form* form = window->ParentForm()) {
            if (Screen::Instance().ActiveForm() != form) {
                Screen::Instance().BringToFront(*form);
                form->WindowActivated();
            }
        }
        window->WindowMouseDown(button, shift, local);
        if (HeadlessNativePeer* peer = NativePeerOf(*window)) peer->NativeMouseDown(button, local);
    } else if (kind == Move) {
        window->WindowMouseMove(shift, local);
    } else {
        window->WindowMouseUp(button, shift, local);
        // The handler may have taken the window away.
        if (MouseTarget(m_pos) == window || Screen::Instance().WindowAt(m_pos) == window)
            if (HeadlessNativePeer* peer = NativePeerOf(*window))
                peer->NativeMouseUp(button, local);
    }
}

// An open drop-down list holds the pointer, as its popup window does on a
// real screen; a window that captured it first (the combo box pressed on
// its arrow) keeps it until its release.
bool HeadlessInput::DroppedListMouse(int kind, MouseButton button) {
    HeadlessComboBoxPeer* list = HeadlessComboBoxPeer::DroppedList();
    if (!list || Screen::Instance().CaptureControl()) return false;
    if (kind == Down)
        list->DroppedListPress(button, m_pos);
    else if (kind == Up)
        list->DroppedListRelease();
    return true;
}

void HeadlessInput::MoveTo(Point screen, ShiftState shift) {
    m_pos = screen;
    m_windows.SetCursorPos(screen);
    // The window that holds the hint's control hears when the pointer has
    // left it, as a real window does.
    Screen& s = Screen::Instance();
    if (Control* hint = s.HintControl()) {
        auto* window = dynamic_cast<WinControl*>(hint);
        if (!window) window = hint->Parent();
        if (window && s.WindowAt(screen) != window) Deliver([&] { window->WindowMouseLeft(); });
    }
    Mouse(Move, MouseButton::Left, shift);
}

void HeadlessInput::MoveAlong(Point screen, int step, ShiftState shift) {
    step = std::max(step, 1);
    while (m_pos.x != screen.x || m_pos.y != screen.y) {
        Point next = m_pos;
        next.x += std::clamp(screen.x - m_pos.x, -step, step);
        next.y += std::clamp(screen.y - m_pos.y, -step, step);
        MoveTo(next, shift);
    }
}

void HeadlessInput::Press(MouseButton button, ShiftState shift) {
    Mouse(Down, button, shift);
}

void HeadlessInput::Release(MouseButton button, ShiftState shift) {
    Mouse(Up, button, shift);
}

void HeadlessInput::Click(Point screen, ShiftState shift, MouseButton button) {
    MoveTo(screen, shift);
    Press(button, shift);
    Release(button, shift);
}

void HeadlessInput::DoubleClick(Point screen) {
    Click(screen);
    Press(MouseButton::Left, ShiftKey::Double);
    Release(MouseButton::Left);
}

void HeadlessInput::Drag(Point from, Point to, ShiftState shift) {
    MoveTo(from, shift);
    Press(MouseButton::Left, shift);
    MoveAlong(to, 2, shift);
    Release(MouseButton::Left, shift);
}

WinControl* HeadlessInput::KeyTarget() const {
    Form* form = Screen::Instance().ActiveForm();
    if (!form || !form->Enabled()) return nullptr;
    return form->ActiveControl() ? form->ActiveControl() : form;
}

void HeadlessInput::KeyDown(std::uint16_t key, ShiftState shift) {
    Deliver([&] { KeyDownEvent(key, shift); });
}

void HeadlessInput::KeyDownEvent(std::uint16_t key, ShiftState shift) {
    if (m_menu.Active()) {
        m_menu.KeyDown(key);
        return;
    }
    m_menuKey = 0;
    WinControl* target = KeyTarget();
    if (!target) return;
    if (target->WindowKeyDown(key, shift)) return;
    if (KeyTarget() != target) return;
    if (HeadlessNativePeer* peer = NativePeerOf(*target)) peer->NativeKeyDown(key, shift);
    if (KeyTarget() == target) SystemKeyDown(*target, key, shift);
}

// What a window's default handling does with a key: the menu keys.
void HeadlessInput::SystemKeyDown(WinControl& target, std::uint16_t key, ShiftState shift) {
    Form* form = target.ParentForm();
    if (!form || shift.Has(ShiftKey::Ctrl)) return;
    bool alt = shift.Has(ShiftKey::Alt);
    if (alt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        // Headless keys have no layout: the letter is the key's Latin one.
        m_menu.OpenByAccelerator(*form, static_cast<char32_t>(key));
    } else if ((key == keys::Menu || (key == kMenuBarKey && !alt)) && !shift.Has(ShiftKey::Shift)) {
        m_menuKey = key;
    }
}

void HeadlessInput::KeyUp(std::uint16_t key, ShiftState shift) {
    Deliver([&] { KeyUpEvent(key, shift); });
}

void HeadlessInput::KeyUpEvent(std::uint16_t key, ShiftState shift) {
    // The menu's own loop takes key releases too.
    if (m_menu.Active()) return;
    std::uint16_t menuKey = std::exchange(m_menuKey, 0);
    WinControl* target = KeyTarget();
    if (!target) return;
    if (target->WindowKeyUp(key, shift)) return;
    if (menuKey == key && KeyTarget() == target)
        if (Form* form = target->ParentForm()) m_menu.SelectBar(*form);
}

void HeadlessInput::Key(std::uint16_t key, ShiftState shift) {
    KeyDown(key, shift);
    KeyUp(key, shift);
}

void HeadlessInput::Type(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t ch = sys::DecodeUtf8Lenient(text, i);
        if (!m_menu.Active() && !KeyTarget()) return;
        Deliver([&] { CharEvent(ch); });
    }
}

void HeadlessInput::CharEvent(char32_t ch) {
    if (m_menu.Active()) {
        m_menu.Char(ch);
        return;
    }
    WinControl* target = KeyTarget();
    if (!target || target->WindowKeyPress(ch)) return;
    if (HeadlessNativePeer* peer = NativePeerOf(*target)) peer->NativeChar(ch);
}

void HeadlessInput::ReturnFromOtherProgram() {
    Deliver([] {
        if (Form* form = Screen::Instance().ActiveForm()) form->WindowActivated();
    });
}

void HeadlessInput::AltChar(char32_t ch) {
    Deliver([&] { AltCharEvent(ch); });
}

void HeadlessInput::AltCharEvent(char32_t ch) {
    if (m_menu.Active()) {
        m_menu.Char(ch);
        return;
    }
    m_menuKey = 0;
    WinControl* target = KeyTarget();
    if (!target) return;
    Form* form = target->ParentForm();
    if (!form || form->DialogChar(ch)) return;
    if (KeyTarget() == target) m_menu.OpenByAccelerator(*form, ch);
}

} // namespace ui
