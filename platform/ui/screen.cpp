/*
 * Keeps the state that windows share: the form order, the active form, the mouse capture, the
 * cursor table and the pending hint. Forms and controls are held as plain pointers, so they must
 * be taken out through RemoveForm and Forget before they die. Controls report pointer moves and
 * capture changes here, and the results go out through the backend's window system. Hit tests
 * start from the form list and walk down the control tree.
 */
#include "ui/screen.h"

#include "ui/backend/backend.h"
#include "ui/backend/window_system.h"
#include "ui/form.h"

#include <algorithm>

namespace ui {

Screen& Screen::Instance() {
    static Screen screen;
    return screen;
}

void Screen::SetCursorImage(CursorId number, Cursor picture) {
    m_cursors[number] = std::move(picture);
}

const Cursor* Screen::CursorImage(CursorId number) const {
    auto it = m_cursors.find(number);
    return it == m_cursors.end() ? nullptr : &it->second;
}

void Screen::SetCursor(CursorId cursor) {
    m_cursor = cursor;
    // Default stands for no override, but some picture has to show, so the arrow is used until the
    // next mouse move picks the control's own cursor.
    ShowCursor(cursor == cursors::Default ? cursors::Arrow : cursor);
}

void Screen::ShowCursor(CursorId number) {
    if (Backend* backend = InstalledBackend())
        backend->Windows().ShowCursor(number, CursorImage(number));
}

std::vector<Rect> Screen::MonitorRects() const {
    return CurrentBackend().Windows().MonitorRects();
}

Size Screen::ScreenSize() const {
    return CurrentBackend().Windows().ScreenSize();
}

int Screen::PixelsPerInch() const {
    return CurrentBackend().Windows().ScreenPixelsPerInch();
}

Point Screen::CursorPos() const {
    return CurrentBackend().Windows().CursorPos();
}

void Screen::AddForm(Form& form) {
    // Adding a form again keeps its old place in the order.
    if (std::find(m_forms.begin(), m_forms.end(), &form) == m_forms.end()) m_forms.push_back(&form);
}

void Screen::RemoveForm(Form& form) {
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), &form), m_forms.end());
    if (m_activeForm == &form) m_activeForm = nullptr;
}

void Screen::BringToFront(Form& form) {
    // Moving a form in the order does not change which form is active.
    Form* active = m_activeForm;
    // RemoveForm clears m_activeForm when it takes out the active form, which is why the value is
    // saved before and put back after.
    RemoveForm(form);
    m_forms.push_back(&form);
    m_activeForm = active;
}

void Screen::SetCaptureControl(WinControl* control) {
    WinControl* old = m_capture;
    // The new holder is stored before the old one is told: WindowCaptureLost clears the capture if
    // it still finds itself the holder.
    m_capture = control;
    // Another control taking the capture ends the holder's; its own release
    // does not.
    if (old && control && old != control) old->WindowCaptureLost();
}

void Screen::CancelCapture() {
    WinControl* holder = m_capture;
    if (!holder) return;
    // A real window hears of the release from the window system at once;
    // a window system that says nothing leaves it to the model.
    if (WinPeer* peer = holder->Peer()) peer->SetCapture(false);
    // The peer's release may already have led to WindowCaptureLost and cleared m_capture; the test
    // avoids telling the holder twice.
    if (m_capture == holder) holder->WindowCaptureLost();
}

WinControl* Screen::WindowAt(Point screen) const {
    // The list runs bottom to top, so the walk goes backwards and the first showing form that
    // holds the point decides.
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it) {
        Form* form = *it;
        if (!form->Visible()) continue;
        if (!form->BoundsRect().Contains(screen)) continue;
        WinControl* window = form;
        for (;;) {
            Point local = window->ScreenToClient(screen);
            // Goes one level deeper per round. A non-windowed child on top at the point ends the
            // descent, and its parent window is the answer.
            Control* child = window->ControlAt(local, Hit::WindowsToo);
            auto* inner = dynamic_cast<WinControl*>(child);
            if (!inner) break;
            window = inner;
        }
        return window;
    }
    return nullptr;
}

Control* Screen::ControlAt(Point screen) const {
    WinControl* window = WindowAt(screen);
    if (!window) return nullptr;
    Control* child = window->ControlAt(window->ScreenToClient(screen), Hit::EnabledOnly);
    return child ? child : window;
}

void Screen::StopHintTimer() {
    if (m_hintTimer) {
        if (Backend* backend = InstalledBackend()) backend->StopTimer(m_hintTimer);
        m_hintTimer = 0;
    }
}

void Screen::PointerOver(Control* control, Point screen) {
    // Moves within the same control leave a waiting or showing hint alone.
    if (control == m_hintControl) return;
    CancelHint();
    m_hintControl = control;
    if (!control || !control->ShowHint() || control->Hint().empty()) return;
    Backend* backend = InstalledBackend();
    if (!backend) return;
    m_hintTimer = backend->StartTimer(kHintPause, [this, screen] {
        StopHintTimer();
        if (!m_hintControl) return;
        m_hintShown = true;
        // The point is the one where the pointer entered the control, not where it is now:
        // entering at (100, 50) puts the hint at (100, 70).
        CurrentBackend().Windows().ShowHint(m_hintControl->Hint(), {screen.x, screen.y + 20});
    });
}

void Screen::CancelHint() {
    StopHintTimer();
    if (m_hintShown) {
        m_hintShown = false;
        if (Backend* backend = InstalledBackend()) backend->Windows().ShowHint("", {});
    }
    m_hintControl = nullptr;
}

void Screen::Forget(Control& control) {
    if (m_hintControl == &control) CancelHint();
    // Cleared directly, without WindowCaptureLost, so the departing control is not called back.
    if (m_capture == &control) m_capture = nullptr;
}

} // namespace ui
