/*
 * Gives windowed controls their children, tab order, native peer, painting, alignment and input.
 * Events from the window system enter through the methods beginning with Window, which pick this
 * control or a non-windowed child as target and pass on local coordinates. Changes in the model
 * travel the other way through PeerChanged, which does nothing until a peer exists. Press, move,
 * release and capture loss share m_mouseControl, m_buttonsDown and m_autoCapture, so a change to
 * one of these paths affects the others. Several loops walk a copy of a child list because the
 * calls they make may change it.
 */
#include "ui/win_control.h"

#include "ui/backend/backend.h"
#include "ui/backend/window_system.h"
#include "ui/class_builder.h"
#include "ui/drag_machine.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/sub_canvas.h"

#include <algorithm>

namespace ui {

namespace {
std::uint8_t ButtonBit(MouseButton button) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(button));
}
// Adds the held buttons to the key state. The bits are those of ButtonBit, so this relies on left,
// right and middle having the values 0, 1 and 2.
ShiftState WithButtons(ShiftState shift, std::uint8_t buttons) {
    ShiftState s = shift;
    if (buttons & 1) s = s | ShiftKey::Left;
    if (buttons & 2) s = s | ShiftKey::Right;
    if (buttons & 4) s = s | ShiftKey::Middle;
    return s;
}
} // namespace

const ClassInfo& WinControl::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<WinControl>("WinControl", &Control::StaticClass())
            .Integer("TabOrder", &WinControl::TabOrder, &WinControl::SetTabOrder)
            .Boolean("TabStop", &WinControl::TabStop, &WinControl::SetTabStop)
            .Event("OnKeyDown", &WinControl::OnKeyDown)
            .Event("OnKeyUp", &WinControl::OnKeyUp)
            .Event("OnKeyPress", &WinControl::OnKeyPress)
            .Event("OnEnter", &WinControl::OnEnter)
            .Event("OnExit", &WinControl::OnExit)
            .Build();
    return info;
}

WinControl::WinControl(Component* owner) : Control(owner) {
    m_timers.OnTimer = [this](int number) { TimerTick(number); };
}

WinControl::~WinControl() {
    SetState(ComponentState::Destroying);
    // The owned controls go while this one is whole; others are let go.
    DestroyComponents();
    // Timer ticks call into this object, so they stop before the rest is taken apart.
    m_timers.StopAll();
    if (Screen::Instance().CaptureControl() == this) Screen::Instance().SetCaptureControl(nullptr);
    // What is left here belongs to other owners: these children lose their window and parent but
    // are not deleted. Setting m_parent directly leaves m_controls unchanged during the walk.
    for (Control* child : m_controls) {
        if (auto* w = dynamic_cast<WinControl*>(child)) w->DestroyHandle();
        child->m_parent = nullptr;
    }
    m_controls.clear();
    m_tabList.clear();
    if (Form* form = ParentForm(); form && form != this && form->ActiveControl() == this)
        form->SetActiveControl(nullptr);
    // Out of the parent's tab order while this is still a windowed control:
    // by the time the base destructor leaves the parent, it no longer is.
    if (WinControl* parent = Parent()) std::erase(parent->m_tabList, this);
    m_peer.reset();
}

std::vector<Component*> WinControl::StreamChildren() const {
    std::vector<Component*> children = Component::StreamChildren();
    // A child placed here but owned elsewhere is streamed too; the search keeps one already in the
    // base list from appearing twice.
    for (Control* child : m_controls)
        if (std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    return children;
}

void WinControl::Insert(Control& child) {
    // The end of the list is the top: it is painted last and hit first.
    m_controls.push_back(&child);
    if (auto* w = dynamic_cast<WinControl*>(&child)) {
        m_tabList.push_back(w);
        // Without a peer here the child waits, and HandleNeeded creates its window along with this
        // one.
        if (m_peer) w->HandleNeeded();
    }
}

void WinControl::Remove(Control& child) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), &child), m_controls.end());
    // A later move or release would otherwise go to a control that has left.
    if (m_mouseControl == &child) m_mouseControl = nullptr;
    if (auto* w = dynamic_cast<WinControl*>(&child)) {
        m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), w), m_tabList.end());
        Form* form = ParentForm();
        if (form && form->ActiveControl() == w) form->SetActiveControl(nullptr);
        // The child's window was made under this one, so it goes too; Insert makes a new one if
        // the next parent has a peer.
        w->DestroyHandle();
    }
}

Control* WinControl::ControlAt(Point p, Hit which) const {
    // Walks from the top down, the reverse of the painting order. With EnabledOnly a disabled
    // control is passed over, so an enabled one beneath it can be found.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible() || (c->IsWindowed() && which != Hit::WindowsToo)) continue;
        if (which == Hit::EnabledOnly && !c->Enabled()) continue;
        if (!c->BoundsRect().Contains(p)) continue;
        // The hit test takes the child's own coordinates: a point (30, 12) over a child at (20,
        // 10) becomes (10, 2).
        if (!c->HitTest({p.x - c->Left(), p.y - c->Top()})) continue;
        return c;
    }
    return nullptr;
}

int WinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The control is taken out first, so the position counts the others. In A, B, C, moving A to 1
// gives B, A, C, and a number past the end puts it last.
void WinControl::SetTabOrder(int order) {
    if (!Parent() || order < 0) return;
    auto& list = Parent()->m_tabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    auto at = static_cast<std::size_t>(order);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), this);
}

// One hidden or disabled parent anywhere up the chain is enough to refuse the focus.
bool WinControl::CanFocus() const {
    const Control* c = this;
    while (c) {
        if (!c->Visible() || !c->Enabled()) return false;
        c = c->Parent();
    }
    return ParentForm() != nullptr;
}

bool WinControl::Focused() const {
    Form* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void WinControl::SetFocus() {
    if (Form* form = ParentForm()) {
        // A form is not its own active control, so it just passes the focus to its window.
        if (form == this) {
            if (m_peer) m_peer->SetFocus();
            return;
        }
        form->SetActiveControl(this);
        // The window may have lost the focus to one the model does not know.
        if (form->ActiveControl() == this && m_peer) m_peer->SetFocus();
    }
}

void WinControl::FocusChanged(WinControl*) {}

void WinControl::DoEnter() {
    if (OnEnter) OnEnter(*this);
}

void WinControl::DoExit() {
    if (OnExit) OnExit(*this);
}

void WinControl::KeyDown(std::uint16_t& key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void WinControl::KeyUp(std::uint16_t& key, ShiftState shift) {
    if (OnKeyUp) OnKeyUp(*this, key, shift);
}

void WinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
}

void WinControl::SetMouseCapture(bool capture) {
    Screen& screen = Screen::Instance();
    if (capture) {
        // A control that already holds the capture skips the model but still asks its peer again,
        // in case the window has lost it.
        if (screen.CaptureControl() != this) screen.SetCaptureControl(this);
        if (m_peer) m_peer->SetCapture(true);
    } else if (screen.CaptureControl() == this) {
        m_autoCapture = false;
        // The model lets go before the peer, so a loss reported back during the native release no
        // longer finds this control as the holder. A release by a control that is not the holder
        // is ignored.
        screen.SetCaptureControl(nullptr);
        if (m_peer) m_peer->SetCapture(false);
    }
}

bool WinControl::MouseCapture() const {
    return Screen::Instance().CaptureControl() == this;
}

void WinControl::StartWindowTimer(int number, std::uint32_t intervalMs) {
    m_timers.Start(number, intervalMs);
}

void WinControl::StopWindowTimer(int number) {
    m_timers.Stop(number);
}

void WinControl::CreateParams(ui::CreateParams& params) {
    params.caption = Caption();
    if (m_tabStop) params.Add(WindowStyle::TabStop);
}

void WinControl::HandleNeeded() {
    // m_creatingHandle stops a second creation when the window system calls back before m_peer is
    // set.
    if (m_peer || m_creatingHandle) return;
    if (Parent()) {
        Parent()->HandleNeeded();
        // Creating the parent's window also creates those of its children, so this control may
        // have its peer by now.
        if (m_peer) return;
    }
    m_creatingHandle = true;
    ui::CreateParams params;
    CreateParams(params);
    m_peer = CurrentBackend().Windows().CreatePeer(*this, params);
    m_creatingHandle = false;
    HandleCreated();
    // m_tabList serves as the list of windowed children, whether or not they are tab stops. It is
    // copied because creating a window may run code that changes it.
    for (WinControl* child : std::vector<WinControl*>(m_tabList))
        child->HandleNeeded();
}

void* WinControl::Handle() {
    HandleNeeded();
    return m_peer ? m_peer->Handle() : nullptr;
}

void WinControl::DestroyHandle() {
    if (!m_peer) return;
    // Windows go from the innermost outwards, and the capture is dropped while the peer still
    // exists. HandleNeeded can build the peer again later.
    for (WinControl* child : m_tabList)
        child->DestroyHandle();
    if (MouseCapture()) Screen::Instance().SetCaptureControl(nullptr);
    m_peer.reset();
}

void WinControl::PeerChanged(PeerChange what) {
    if (m_peer) m_peer->Changed(what);
}

void WinControl::PaintFrame(Canvas& canvas) {
    Point offset = ClientOffset();
    // The edge is two pixels thick; a smaller client offset leaves no room for it.
    if (offset.x < 2 || offset.y < 2) return;
    // The sunken client edge: shadow and dark lines top-left, light ones
    // bottom-right.
    Rect r{0, 0, Width(), Height()};
    auto line = [&](Rect area, SystemColor color) {
        canvas.SetBrush({Color::System(color), BrushStyle::Solid});
        canvas.FillRect(area);
    };
    // The first four lines form the outer ring and the last four the inner one. Top and left lines
    // stop one pixel short so the light sides own the corners: at width 100 the top shadow covers
    // 0 to 98 and the highlight column is 99.
    line({r.left, r.top, r.right - 1, r.top + 1}, SystemColor::ButtonShadow);
    line({r.left, r.top, r.left + 1, r.bottom - 1}, SystemColor::ButtonShadow);
    line({r.left, r.bottom - 1, r.right, r.bottom}, SystemColor::ButtonHighlight);
    line({r.right - 1, r.top, r.right, r.bottom}, SystemColor::ButtonHighlight);
    line({r.left + 1, r.top + 1, r.right - 2, r.top + 2}, SystemColor::WindowText);
    line({r.left + 1, r.top + 1, r.left + 2, r.bottom - 2}, SystemColor::WindowText);
    line({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, SystemColor::ButtonFace);
    line({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, SystemColor::ButtonFace);
}

void WinControl::WindowPaint(Canvas& canvas) {
    if (!PaintsOwnBackground()) {
        canvas.SetBrush({GetColor(), BrushStyle::Solid});
        canvas.FillRect(ClientRect());
    }
    Paint(canvas);
    // Non-windowed children have no window of their own, so they are drawn here, over this
    // control's own painting.
    PaintControls(canvas, ChildLayer::Controls);
}

// Draws one kind of child per call. Controls paints non-windowed children; the other layer draws
// windowed ones with their frames and whole subtrees, onto the same canvas.
void WinControl::PaintControls(Canvas& canvas, ChildLayer layer) {
    if (layer == ChildLayer::Controls) {
        for (Control* c : std::vector<Control*>(m_controls)) {
            if (!c->Visible() || c->IsWindowed()) continue;
            SubCanvas area(canvas, c->BoundsRect());
            area.SetFont(c->GetFont());
            c->Paint(area);
        }
        return;
    }
    for (Control* c : std::vector<Control*>(m_controls)) {
        if (!c->Visible() || !c->IsWindowed()) continue;
        // The cast relies on IsWindowed being true just for WinControl and classes derived from
        // it.
        auto* w = static_cast<WinControl*>(c);
        SubCanvas frame(canvas, w->BoundsRect());
        w->PaintFrame(frame);
        Point offset = w->ClientOffset();
        Rect client = w->ClientRect();
        // The frame uses the full bounds and the contents a second canvas over the client area. A
        // control at (10, 10) with an offset of 2 paints its contents from (12, 12).
        SubCanvas inside(canvas, Rect::FromSize(w->Left() + offset.x, w->Top() + offset.y,
                                                client.Width(), client.Height()));
        inside.SetFont(w->GetFont());
        w->PaintTree(inside);
    }
}

// Paints without relying on child windows: first this control, then its windowed children, each of
// which comes back here for its own.
void WinControl::PaintTree(Canvas& canvas) {
    WindowPaint(canvas);
    PaintControls(canvas, ChildLayer::Windows);
}

void WinControl::InvalidateRect(const Rect& area) {
    if (m_peer) m_peer->Invalidate(area);
}

void WinControl::Repaint() {
    if (!m_peer) return;
    m_peer->Invalidate(ClientRect());
    m_peer->Update();
}

void WinControl::BoundsChanged(const Rect& old) {
    PeerChanged(PeerChange::Bounds);
    bool resized = old.Width() != Width() || old.Height() != Height();
    Control::BoundsChanged(old);
    // A plain move leaves the client size alone, so the children keep their places.
    if (resized) Realign();
}

void WinControl::SetParent(WinControl* parent) {
    if (parent == Parent()) return;
    // Without a parent the window has no place to live, so it goes while the old parent is still
    // set.
    if (!parent) DestroyHandle();
    Control::SetParent(parent);
}

void WinControl::ParentColorChanged() {
    Control::ParentColorChanged();
}

void WinControl::ParentFontChanged() {
    Control::ParentFontChanged();
}

void WinControl::ColorChanged() {
    PeerChanged(PeerChange::Color);
    InvalidateRect(ClientRect());
    // The children hear of it after this control's own peer has been told; FontChanged keeps the
    // same order.
    for (Control* c : std::vector<Control*>(m_controls))
        c->ParentColorChanged();
}

void WinControl::FontChanged() {
    PeerChanged(PeerChange::Font);
    InvalidateRect(ClientRect());
    for (Control* c : std::vector<Control*>(m_controls))
        c->ParentFontChanged();
}

void WinControl::EnabledChanged() {
    PeerChanged(PeerChange::Enabled);
    // A disabled control must not keep the focus, so the form is left without an active control.
    // VisibleChanged does the same for a hidden one.
    if (!Enabled() && Focused()) {
        if (Form* form = ParentForm()) form->SetActiveControl(nullptr);
    }
}

void WinControl::VisibleChanged() {
    // A control shown under a parent that has a window gets its own first, so the change below
    // reaches a peer.
    if (Visible() && Parent() && Parent()->HandleAllocated()) HandleNeeded();
    PeerChanged(PeerChange::Visible);
    if (!Visible() && Focused()) {
        if (Form* form = ParentForm()) form->SetActiveControl(nullptr);
    }
}

void WinControl::TextChanged() {
    PeerChanged(PeerChange::Text);
}

void WinControl::Realign() {
    // Placing a child can lead back here through size changes; the flag keeps such a call from
    // starting a nested pass.
    if (m_aligning) return;
    m_aligning = true;
    // r is the space still free, and each aligned edge takes its share. In a 200 by 100 client, a
    // top control of height 20 and a left one of width 50 leave 150 by 80 at (50, 20) for Client.
    Rect r = ClientRect();
    auto place = [&](Align which) {
        for (Control* c : std::vector<Control*>(m_controls)) {
            if (c->GetAlign() != which || !c->Visible()) continue;
            switch (which) {
            case Align::Top:
                c->SetBounds(r.left, r.top, r.Width(), c->Height());
                r.top += c->Height();
                break;
            case Align::Bottom:
                c->SetBounds(r.left, r.bottom - c->Height(), r.Width(), c->Height());
                r.bottom -= c->Height();
                break;
            case Align::Left:
                c->SetBounds(r.left, r.top, c->Width(), r.Height());
                r.left += c->Width();
                break;
            case Align::Right:
                c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.Height());
                r.right -= c->Width();
                break;
            case Align::Client:
                // r does not shrink here, so several Client controls lie over each other in the
                // same space.
                c->SetBounds(r.left, r.top, r.Width(), r.Height());
                break;
            case Align::None:
                break;
            }
        }
    };
    // Top and bottom come first and span the full width; left and right share the height between
    // them. Within one kind, the earlier child in m_controls sits nearer the edge.
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client})
        place(a);
    m_aligning = false;
}

void WinControl::WindowMouseDown(MouseButton button, ShiftState shift, Point at) {
    Screen::Instance().CancelHint();
    DragMachine& drag = DragMachine::Instance();
    if (drag.Dragging()) drag.Cancel();
    Control* target = m_mouseControl;
    // The first button picks the target. Further buttons pressed while it is held go to the same
    // control, wherever the pointer is.
    if (m_buttonsDown == 0 || !target) {
        target = ControlAt(at, Hit::EnabledOnly);
        if (!target) target = this;
    }
    m_mouseControl = target;
    m_buttonsDown |= ButtonBit(button);
    if (!MouseCapture()) {
        SetMouseCapture(true);
        // Marks a capture taken for the press, which ends with the last button. A capture the
        // control took itself stays until the control releases it.
        m_autoCapture = true;
    }
    // Controls with AsPress see a double click as another plain press.
    if (target->RepeatPressMode() == RepeatPress::AsPress) shift = shift.Without(ShiftKey::Double);
    Point local = at;
    if (target != this) local = {at.x - target->Left(), at.y - target->Top()};
    // Called last, so a handler that changes the capture or starts a drag finds the press already
    // recorded.
    target->MouseDown(button, WithButtons(shift, m_buttonsDown), local.x, local.y);
}

void WinControl::WindowMouseMove(ShiftState shift, Point at) {
    DragMachine& drag = DragMachine::Instance();
    Control* source = drag.Source();
    // A drag begun by this control or a direct child takes the moves, and no MouseMove is sent.
    if (source && (source == this || source->Parent() == this)) {
        drag.Move(ClientToScreen(at), shift);
        return;
    }
    WindowSetCursor(at);
    // While a button is down the pressed control gets the moves, even with the pointer outside it.
    Control* target = m_buttonsDown ? m_mouseControl : ControlAt(at, Hit::EnabledOnly);
    if (!target) target = this;
    Point local = at;
    if (target != this) local = {at.x - target->Left(), at.y - target->Top()};
    target->MouseMove(WithButtons(shift, m_buttonsDown), local.x, local.y);
}

void WinControl::WindowMouseUp(MouseButton button, ShiftState shift, Point at) {
    DragMachine& drag = DragMachine::Instance();
    Control* source = drag.Source();
    // Taken before m_mouseControl is cleared, so the control that got the press also gets the
    // release.
    Control* target = m_mouseControl ? m_mouseControl : this;
    // The released button is gone from the state passed on. With left and right held (3),
    // releasing left leaves 2, so the target and capture stay until right goes up too.
    m_buttonsDown &= static_cast<std::uint8_t>(~ButtonBit(button));
    if (m_buttonsDown == 0) {
        m_mouseControl = nullptr;
        if (m_autoCapture) SetMouseCapture(false);
    }
    if (source && (source == this || source->Parent() == this)) {
        drag.Release(button, shift, ClientToScreen(at));
        return;
    }
    SendMouseUp(*target, button, WithButtons(shift, m_buttonsDown), at);
}

void WinControl::SendMouseUp(Control& target, MouseButton button, ShiftState shift, Point at) {
    Point local = at;
    if (&target != this) local = {at.x - target.Left(), at.y - target.Top()};
    target.MouseUp(button, shift, local.x, local.y);
}

bool WinControl::WindowKeyDown(std::uint16_t key, ShiftState shift) {
    Screen::Instance().CancelHint();
    // Escape ends a drag before shortcuts or handlers can see the key.
    if (key == keys::Escape && DragMachine::Instance().Dragging()) {
        DragMachine::Instance().Cancel();
        return true;
    }
    // The form's menu shortcuts come before the control's own keys.
    if (Form* form = ParentForm(); form && form->IsShortCut(key, shift)) return true;
    KeyDown(key, shift);
    // A handler sets the key to 0 to consume it, which keeps it from the form. WindowKeyUp and
    // WindowKeyPress report a handled key in the same way.
    if (key == 0) return true;
    if (Form* form = ParentForm()) return form->WindowKeyDownForm(key, shift);
    return false;
}

bool WinControl::WindowKeyUp(std::uint16_t key, ShiftState shift) {
    KeyUp(key, shift);
    return key == 0;
}

bool WinControl::WindowKeyPress(char32_t key) {
    KeyPress(key);
    return key == 0;
}

void WinControl::WindowFocused() {
    Form* form = ParentForm();
    // Brings the model in line when the window system moves the focus. The last test ends the
    // round trip, as SetActiveControl may itself focus this window.
    if (form && form != this && form->ActiveControl() != this) form->SetActiveControl(this);
}

void WinControl::WindowSetCursor(Point at) {
    if (DragMachine::Instance().Dragging()) return;
    Screen& screen = Screen::Instance();
    // AnyState includes disabled children, so they can still show a hint and a cursor.
    Control* under = ControlAt(at, Hit::AnyState);
    if (!under) under = this;
    screen.PointerOver(under, ClientToScreen(at));
    // The first setting that is not Default wins: the screen's, the control's under the pointer,
    // this control's, then the arrow.
    CursorId shown = screen.GetCursor();
    if (shown == cursors::Default) shown = under->GetCursor();
    if (shown == cursors::Default) shown = GetCursor();
    screen.ShowCursor(shown == cursors::Default ? cursors::Arrow : shown);
}

void WinControl::WindowMouseLeft() {
    Screen& screen = Screen::Instance();
    Control* hint = screen.HintControl();
    if (!hint) return;
    // Windowed children report their own leaving. A hint that already belongs to another window is
    // not touched.
    bool ours = hint == this || (hint->Parent() == this && !dynamic_cast<WinControl*>(hint));
    if (ours) screen.PointerOver(nullptr, {});
}

void WinControl::WindowCaptureLost() {
    DragMachine& drag = DragMachine::Instance();
    Control* source = drag.Source();
    if (source && (source == this || source->Parent() == this)) drag.Cancel();
    // The releases may now go elsewhere, so the press is forgotten at once and the next button
    // down picks a new target.
    m_buttonsDown = 0;
    m_mouseControl = nullptr;
    m_autoCapture = false;
    // When another control has taken the capture, Screen already holds the new one, which must not
    // be cleared.
    if (Screen::Instance().CaptureControl() == this) Screen::Instance().SetCaptureControl(nullptr);
    CaptureLost();
}

} // namespace ui
