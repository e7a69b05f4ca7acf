/*
 * Implements a top-level window: its creation from a design, its frame and client size, its
 * activation and focus, keyboard navigation, and closing, modal or not. Client sizes are derived
 * from the outer bounds through Frame, which depends on the border style and the menu, so code
 * that changes either takes the client size first. Showing and hiding go through VisibleChanged,
 * which works with Screen's record of the active form. Closing a modal form only sets a result,
 * and the loop in ShowModal then asks the close handlers. Most event handlers are run through
 * Application's Dispatch.
 */
#include "ui/form.h"

#include "ui/application.h"
#include "ui/backend/backend.h"
#include "ui/backend/window_system.h"
#include "ui/button.h"
#include "ui/class_builder.h"
#include "ui/control_classes.h"
#include "ui/main_menu.h"
#include "ui/resources.h"
#include "ui/screen.h"

#include <functional>

namespace ui {

namespace {

// Computes v * m / d rounded to the nearest, halves away from zero, in 64 bits so the product
// cannot overflow. 7 scaled by 120 / 96 is 8.75 and gives 9; -7 gives -9. The divisor must be
// positive.
int Scale(int v, int m, int d) {
    long long p = static_cast<long long>(v) * m;
    return static_cast<int>(p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d));
}

// Visits each control before its own children. The child list is copied, so a visit may change it
// without upsetting the loop, but must not delete a control that is still to come.
void ForEachControl(WinControl& root, const std::function<void(Control&)>& visit) {
    for (Control* c : std::vector<Control*>(root.Controls())) {
        visit(*c);
        if (auto* w = dynamic_cast<WinControl*>(c)) ForEachControl(*w, visit);
    }
}

// Flattens the nested tab lists depth first: a control comes before the controls inside it, which
// come before its next sibling.
void CollectTabOrder(WinControl& parent, std::vector<WinControl*>& out) {
    for (WinControl* w : parent.TabList()) {
        out.push_back(w);
        CollectTabOrder(*w, out);
    }
}

} // namespace

const ClassInfo& Form::StaticClass() {
    static const ClassInfo info = [] {
        // Default, Stored and NotStored qualify the property declared just before them, so their
        // place in the chain matters.
        ClassBuilder<Form> b("Form", &WinControl::StaticClass());
        b.Enumeration("BorderStyle",
                      {"None", "Single", "Sizeable", "Dialog", "ToolWindow", "SizeToolWin"},
                      &Form::BorderStyle, &Form::SetBorderStyle)
            .Default(EnumIdent{"Sizeable"})
            .Set("BorderIcons", {"SystemMenu", "Minimize", "Maximize"}, &Form::BorderIcons,
                 &Form::SetBorderIcons)
            .Enumeration("Position", {"Designed", "ScreenCenter"}, &Form::Position,
                         &Form::SetPosition)
            .Default(EnumIdent{"Designed"})
            .Integer("ClientWidth", &Form::ClientWidth, &Form::SetClientWidth)
            .NotStored()
            .Integer("ClientHeight", &Form::ClientHeight, &Form::SetClientHeight)
            .NotStored()
            .String("Menu", &Form::MenuName, &Form::SetMenuName)
            .Stored([](const Form& f) { return f.Menu() != nullptr; })
            .String("ActiveControl", &Form::ActiveControlName, &Form::SetActiveControlName)
            .Stored([](const Form& f) { return !f.ActiveControlName().empty(); })
            .Integer("PixelsPerInch", &Form::DesignPixelsPerInch, &Form::SetDesignPixelsPerInch)
            .Boolean("Scaled", &Form::Scaled, &Form::SetScaled)
            .Default(true)
            .Event("OnCreate", &Form::OnCreate)
            .Event("OnDestroy", &Form::OnDestroy)
            .Event("OnShow", &Form::OnShow)
            .Event("OnHide", &Form::OnHide)
            .Event("OnActivate", &Form::OnActivate)
            .Event("OnDeactivate", &Form::OnDeactivate)
            .Event("OnClose", &Form::OnClose)
            .Event("OnCloseQuery", &Form::OnCloseQuery);
        return b.Build();
    }();
    return info;
}

Form::Form(Component* owner) : WinControl(owner) {
    // Written directly rather than through the setters, so constructing a form does not run the
    // code for a change of visibility.
    m_visible = false;
    m_parentFont = false;
    m_bounds = Rect::FromSize(0, 0, 320, 240);
    Screen::Instance().AddForm(*this);
}

Form::~Form() {
    // Set first, because SetActiveControl and RegainActivation check it: while the components go,
    // no control is made active and focus is not taken back.
    SetState(ComponentState::Destroying);
    Screen& screen = Screen::Instance();
    screen.RemoveForm(*this);
    DestroyComponents();
    m_activeControl = nullptr;
    m_menu = nullptr;
}

void Form::CreateFromResource() {
    // The classes are registered before the design is read, and scaling comes before OnCreate, so
    // the handler finds the controls in their final sizes. A design made at 96 pixels per inch is
    // scaled by 120 / 96 on a 120 screen.
    RegisterControlClasses();
    ReadFormResource(*this);
    if (m_scaled) {
        int ppi = Screen::Instance().PixelsPerInch();
        if (ppi != m_designPpi) ScaleBy(ppi, m_designPpi);
    }
    Application::Instance().Dispatch([this] {
        if (OnCreate) OnCreate(*this);
    });
}

void Form::BeforeDestruction() {
    if (m_destroyed) return;
    // Set before the handler runs, so OnDestroy is raised once even if the handler leads back
    // here. VisibleChanged also reads it, to leave out OnHide from now on.
    m_destroyed = true;
    Application::Instance().Dispatch([this] {
        if (OnDestroy) OnDestroy(*this);
    });
}

// Raises OnDestroy while the form and its components are still whole. The destructor does not
// raise it, so a plain delete would leave the handler out. Null is accepted.
void Form::Free(Form* form) {
    if (!form) return;
    form->BeforeDestruction();
    delete form;
}

void Form::SetBorderStyle(FormBorderStyle style) {
    if (style == m_borderStyle) return;
    // Taken before the style changes, since Frame answers for the current style. The outer size is
    // then rebuilt around the same client area; during reading the stored bounds are left as they
    // are.
    Size client{ClientWidth(), ClientHeight()};
    m_borderStyle = style;
    if (!HasState(ComponentState::Reading)) {
        SetBounds(Left(), Top(), client.width + Frame().left + Frame().right,
                  client.height + Frame().top + Frame().bottom);
    }
}

void Form::SetBorderIcons(std::uint32_t icons) {
    // Keeps the low three bits, one for each name declared for BorderIcons.
    m_borderIcons = icons & 7u;
}

void Form::SetIcon(const Icon& icon) {
    m_icon = icon;
    PeerChanged(PeerChange::Icon);
}

void Form::SetMenu(MainMenu* menu) {
    // While the design is read, the stored bounds hold the menu already.
    AttachMenu(menu, HasState(ComponentState::Reading) ? MenuSizing::KeepBounds
                                                       : MenuSizing::KeepClientSize);
}

void Form::AttachMenu(MainMenu* menu, MenuSizing sizing) {
    if (menu == m_menu) return;
    // Measured while the old menu is still attached, because Frame counts the menu bar; afterwards
    // it would be the size with the new menu.
    Size client{ClientWidth(), ClientHeight()};
    if (m_menu) m_menu->RemoveFreeNotification(*this);
    m_menu = menu;
    if (m_menu) {
        // Asks to be told when the menu is destroyed, so that Notification can clear m_menu before
        // it dangles.
        m_menu->FreeNotification(*this);
        m_menu->SetForm(this);
    }
    if (sizing == MenuSizing::KeepClientSize)
        SetBounds(Left(), Top(), client.width + Frame().left + Frame().right,
                  client.height + Frame().top + Frame().bottom);
    PeerChanged(PeerChange::Menu);
}

std::string Form::MenuName() const {
    // Until Loaded has found the menu component, the name that was read stands in for it.
    return m_menu ? m_menu->Name() : m_menuName;
}

Insets Form::Frame() const {
    ui::CreateParams params;
    // The same style bits that describe the window are used to measure its frame, so the two
    // agree. The call needs the cast because CreateParams is not const, and the type needs its
    // ui:: prefix because the method hides it.
    const_cast<Form*>(this)->CreateParams(params);
    Backend* backend = InstalledBackend();
    // Without a backend the frame counts as zero, and client and outer size are equal.
    if (!backend) return {};
    return backend->Windows().FrameInsets(params, m_menu ? MenuBar::Shown : MenuBar::None);
}

Rect Form::ClientRect() const {
    Insets f = Frame();
    int w = Width() - f.left - f.right;
    int h = Height() - f.top - f.bottom;
    // A window smaller than its frame has an empty client area, not a negative one: width 5 with
    // insets 4 and 4 gives 0.
    return {0, 0, w > 0 ? w : 0, h > 0 ? h : 0};
}

Point Form::ClientOffset() const {
    Insets f = Frame();
    return {f.left, f.top};
}

void Form::SetClientWidth(int width) {
    // The border style and the menu may not be known yet, so the width is only kept for
    // ApplyClientSize. Outside reading, 300 with insets 4 and 4 makes a window 308 wide.
    if (HasState(ComponentState::Reading)) {
        m_pendingClientWidth = width;
        return;
    }
    Insets f = Frame();
    SetWidth(width + f.left + f.right);
}

void Form::SetClientHeight(int height) {
    if (HasState(ComponentState::Reading)) {
        m_pendingClientHeight = height;
        return;
    }
    Insets f = Frame();
    SetHeight(height + f.top + f.bottom);
}

void Form::ApplyClientSize() {
    // -1 stands for no size read, so 0 is a real size. This must run after the Reading state has
    // ended; otherwise the setters would only store the values again and the last line would drop
    // them.
    if (m_pendingClientWidth >= 0) SetClientWidth(m_pendingClientWidth);
    if (m_pendingClientHeight >= 0) SetClientHeight(m_pendingClientHeight);
    m_pendingClientWidth = m_pendingClientHeight = -1;
}

void Form::Loaded() {
    WinControl::Loaded();
    // The size read is the whole window with the menu bar in it; a design's
    // client size follows below.
    if (!m_menuName.empty())
        if (auto* menu = dynamic_cast<MainMenu*>(FindComponent(m_menuName)))
            AttachMenu(menu, MenuSizing::KeepBounds);
    // Comes after the menu is attached, because the height added for the frame includes the menu
    // bar. Realign follows, once the client area is final.
    ApplyClientSize();
    Realign();
}

void Form::ScaleBy(int m, int d) {
    if (m == d || d <= 0) return;
    // The client area is scaled, not the outer window, as the frame does not grow with the design.
    // The sizes are taken before anything changes and applied after the controls are scaled.
    Size client{Scale(ClientWidth(), m, d), Scale(ClientHeight(), m, d)};
    Font font = GetFont();
    font.height = Scale(font.height, m, d);
    SetFont(font);
    ForEachControl(*this, [&](Control& c) {
        c.SetBounds(Scale(c.Left(), m, d), Scale(c.Top(), m, d), Scale(c.Width(), m, d),
                    Scale(c.Height(), m, d));
        // Controls that follow their parent's font are left out, so only fonts of their own are
        // scaled here: height 11 at 120 / 96 becomes 14.
        if (!c.ParentFont()) {
            Font f = c.GetFont();
            f.height = Scale(f.height, m, d);
            c.SetFont(f);
        }
    });
    SetClientWidth(client.width);
    SetClientHeight(client.height);
}

// Also feeds Frame, so a style bit added here can change the computed client size as well as the
// look of the window.
void Form::CreateParams(ui::CreateParams& params) {
    WinControl::CreateParams(params);
    switch (m_borderStyle) {
    case FormBorderStyle::None:
        break;
    case FormBorderStyle::Single:
        params.Add(WindowStyle::Caption);
        params.Add(WindowStyle::Border);
        break;
    case FormBorderStyle::Sizeable:
        params.Add(WindowStyle::Caption);
        params.Add(WindowStyle::SizeBorder);
        break;
    case FormBorderStyle::Dialog:
        params.Add(WindowStyle::Caption);
        params.Add(WindowStyle::DialogFrame);
        break;
    case FormBorderStyle::ToolWindow:
        params.Add(WindowStyle::Caption);
        params.Add(WindowStyle::ToolWindow);
        params.Add(WindowStyle::Border);
        break;
    case FormBorderStyle::SizeToolWin:
        params.Add(WindowStyle::Caption);
        params.Add(WindowStyle::ToolWindow);
        params.Add(WindowStyle::SizeBorder);
        break;
    }
    // The minimize and maximize boxes depend on the system menu: without its bit neither is added.
    // Dialog and tool window styles do not get them even when their bits are set.
    if (m_borderStyle != FormBorderStyle::None &&
        (m_borderIcons & static_cast<std::uint32_t>(BorderIcon::SystemMenu))) {
        params.Add(WindowStyle::SystemMenu);
        bool small = m_borderStyle == FormBorderStyle::Dialog ||
                     m_borderStyle == FormBorderStyle::ToolWindow ||
                     m_borderStyle == FormBorderStyle::SizeToolWin;
        if (!small && (m_borderIcons & static_cast<std::uint32_t>(BorderIcon::Minimize)))
            params.Add(WindowStyle::MinimizeBox);
        if (!small && (m_borderIcons & static_cast<std::uint32_t>(BorderIcon::Maximize)))
            params.Add(WindowStyle::MaximizeBox);
    }
}

void Form::Show() {
    // Must come first, since WindowActivated ignores a form that is not visible. A form that is
    // already visible is still brought to the front and activated.
    SetVisible(true);
    Screen::Instance().BringToFront(*this);
    PeerChanged(PeerChange::ZOrder);
    WindowActivated();
}

void Form::Hide() {
    SetVisible(false);
}

void Form::VisibleChanged() {
    Screen& screen = Screen::Instance();
    if (Visible()) {
        if (m_position == FormPosition::ScreenCenter) {
            Size s = screen.ScreenSize();
            // Done at each showing, so a form moved by the user is centred again the next time. On
            // a 1024 x 768 screen a 320 x 240 form lands at 352, 264.
            SetBounds((s.width - Width()) / 2, (s.height - Height()) / 2, Width(), Height());
        }
        HandleNeeded();
        Application::Instance().Dispatch([this] {
            if (OnShow) OnShow(*this);
        });
        // Checked after OnShow, so a control the handler made active is kept. Otherwise the
        // control named in the design is used if it can take the focus, or else the first in tab
        // order that can.
        if (!m_activeControl) {
            WinControl* first = nullptr;
            if (!m_activeControlName.empty())
                first = dynamic_cast<WinControl*>(FindComponent(m_activeControlName));
            if (!first || !first->CanFocus())
                first = FindNextControl(nullptr, TabDirection::Forward);
            WinControl::VisibleChanged();
            if (first) SetActiveControl(first);
        } else {
            WinControl::VisibleChanged();
        }
        return;
    }
    if (!m_destroyed)
        Application::Instance().Dispatch([this] {
            if (OnHide) OnHide(*this);
        });
    WinControl::VisibleChanged();
    // Only the active form passes activation on, to the last form in Screen's list that is visible
    // and enabled. During ShowModal the forms it disabled are passed over here.
    if (screen.ActiveForm() == this) {
        screen.SetActiveForm(nullptr);
        Deactivated();
        const auto& forms = screen.Forms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (*it != this && (*it)->Visible() && (*it)->Enabled()) {
                (*it)->WindowActivated();
                // Leaves the loop at once, because the handlers just run may have changed the list
                // being walked.
                break;
            }
    }
}

void Form::WindowActivated() {
    if (!Visible()) return;
    Screen& screen = Screen::Instance();
    if (screen.ActiveForm() == this) return;
    Form* old = screen.ActiveForm();
    // The new form is recorded before any handler runs. OnDeactivate already sees it as active,
    // and a repeated activation of this form returns at the check above.
    screen.SetActiveForm(this);
    if (old) old->Deactivated();
    Activated();
}

void Form::RegainActivation() {
    Screen& screen = Screen::Instance();
    if (!Visible() || !Enabled() || HasState(ComponentState::Destroying)) return;
    // Gives way to another active form. Otherwise only the record and the keyboard focus are put
    // back; no OnActivate is raised.
    if (screen.ActiveForm() && screen.ActiveForm() != this) return;
    screen.SetActiveForm(this);
    WinControl* focused = m_activeControl ? m_activeControl : this;
    if (WinPeer* peer = focused->Peer()) peer->SetFocus();
}

void Form::Activated() {
    // The focus is set before OnActivate, so the handler can still move it. A form with no active
    // control takes the focus itself.
    if (m_activeControl) {
        if (WinPeer* peer = m_activeControl->Peer()) peer->SetFocus();
    } else if (WinPeer* peer = Peer()) {
        peer->SetFocus();
    }
    Application::Instance().Dispatch([this] {
        if (OnActivate) OnActivate(*this);
    });
}

void Form::Deactivated() {
    Application::Instance().Dispatch([this] {
        if (OnDeactivate) OnDeactivate(*this);
    });
}

bool Form::CloseQuery() {
    bool canClose = true;
    // With no handler, or one that leaves the flag alone, the form may close.
    if (OnCloseQuery) OnCloseQuery(*this, canClose);
    return canClose;
}

CloseAction Form::DoClose() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(*this, action);
    return action;
}

void Form::Close() {
    if (m_modal) {
        // A result already chosen, such as a button's, is kept. The close handlers are not asked
        // here but by the loop in ShowModal, which hides the form.
        if (m_modalResult == ModalResult::None) m_modalResult = ModalResult::Cancel;
        return;
    }
    if (!CloseQuery()) return;
    switch (DoClose()) {
    case CloseAction::None:
        return;
    case CloseAction::Hide:
    case CloseAction::Minimize:
        Hide();
        return;
    case CloseAction::Free:
        Hide();
        // Close may be running inside a handler of this form or of one of its controls, so the
        // deletion is posted and not done within this call.
        Application::Instance().Post([this] { Free(this); });
        return;
    }
}

ModalResult Form::ShowModal() {
    if (Visible() || m_modal) throw sys::Exception("Cannot make a visible window modal");
    Screen& screen = Screen::Instance();
    // A press in progress ends: the modal window takes the mouse.
    screen.CancelCapture();
    std::vector<Form*> disabled;
    // Only forms that were enabled are disabled and remembered, so restoring does not enable one
    // that was disabled before.
    for (Form* f : screen.Forms())
        if (f != this && f->Visible() && f->Enabled()) {
            f->SetEnabled(false);
            disabled.push_back(f);
        }
    // The owner window, and the thread's other windows that are not ours.
    std::uintptr_t owner = Application::Instance().OwnerWindow();
    WindowSystem& windows = CurrentBackend().Windows();
    std::vector<std::uintptr_t> foreign = windows.ForeignThreadWindows();
    // Removed and added again, so the owner window is in the list exactly once, whether or not it
    // was reported, and not at all when it is 0.
    std::erase(foreign, owner);
    if (owner) foreign.push_back(owner);
    for (std::uintptr_t window : foreign)
        windows.EnableForeignWindow(window, false);
    Form* previous = screen.ActiveForm();
    // Used on both the normal and the exception path. The other windows are enabled before the
    // previous form is activated, so it can take input when it gets the focus.
    auto restore = [&] {
        m_modal = false;
        for (Form* f : disabled)
            f->SetEnabled(true);
        for (std::uintptr_t window : foreign)
            windows.EnableForeignWindow(window, true);
        if (previous && previous != this && previous->Visible()) previous->WindowActivated();
    };
    // Both are set before Show, because a handler run by it may already call Close, which then
    // sets a result that must not be cleared afterwards.
    m_modal = true;
    m_modalResult = ModalResult::None;
    try {
        Show();
        Application::Instance().RunModalLoop([this] {
            if (m_modalResult == ModalResult::None) return false;
            // Stays false unless both close handlers agree. The result then goes back to None and
            // the loop waits for a new one. Other answers than None from DoClose end the loop
            // alike.
            bool done = false;
            Application::Instance().Dispatch([&] {
                if (!CloseQuery()) return;
                if (DoClose() == CloseAction::None) return;
                done = true;
            });
            if (!done) m_modalResult = ModalResult::None;
            return done;
        });
        // The form is hidden while the others are still disabled, so it does not hand activation
        // to one of them; restore then gives it back to the previous form.
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return m_modalResult;
}

void Form::SetActiveControl(WinControl* control) {
    if (control == m_activeControl) return;
    if (HasState(ComponentState::Destroying)) {
        m_activeControl = nullptr;
        return;
    }
    // A control belonging to another form is ignored, and the active control stays as it was.
    if (control && control->ParentForm() != this) return;
    WinControl* old = m_activeControl;
    m_activeControl = control;
    Application& app = Application::Instance();
    if (old) app.Dispatch([old] { old->DoExit(); });
    // The old control's exit code may itself have made another control active. In that case the
    // nested call has set the focus, and this one must not take it back.
    if (control && m_activeControl == control) {
        if (WinPeer* peer = control->Peer()) peer->SetFocus();
        app.Dispatch([control] { control->DoEnter(); });
    }
    std::vector<WinControl*> all{this};
    // The form and the controls in its tab order are told the final active control, which may
    // differ from the argument.
    CollectTabOrder(*this, all);
    for (WinControl* w : all)
        w->FocusChanged(m_activeControl);
}

WinControl* Form::FindNextControl(WinControl* from, TabDirection direction) const {
    std::vector<WinControl*> order;
    CollectTabOrder(const_cast<Form&>(*this), order);
    if (order.empty()) return nullptr;
    auto n = static_cast<int>(order.size());
    // -1 means from is null or not in the order: forward then begins at the first control and
    // backward at the last.
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<std::size_t>(i)] == from) start = i;
    for (int step = 1; step <= n; ++step) {
        int i = direction == TabDirection::Forward ? start + step : (start < 0 ? n : start) - step;
        // Wraps at both ends, also for negative values: with 5 controls, one step back from index
        // 0 gives -1 and then 4. The nth step returns to the starting control, so it is found
        // again if no other qualifies.
        i = ((i % n) + n) % n;
        WinControl* w = order[static_cast<std::size_t>(i)];
        if (w->TabStop() && w->CanFocus()) return w;
    }
    return nullptr;
}

void Form::SelectNext(TabDirection direction) {
    if (WinControl* next = FindNextControl(m_activeControl, direction)) SetActiveControl(next);
}

Button* Form::FindButton(ButtonRole role) const {
    Button* found = nullptr;
    ForEachControl(const_cast<Form&>(*this), [&](Control& c) {
        auto* b = dynamic_cast<Button*>(&c);
        // The walk cannot be stopped early, so the test on found keeps the first match. Buttons
        // that cannot take the focus are passed over.
        if (!found && b && (role == ButtonRole::Default ? b->Default() : b->Cancel()) &&
            b->CanFocus())
            found = b;
    });
    return found;
}

bool Form::IsShortCut(std::uint16_t& key, ShiftState shift) {
    if (!m_menu) return false;
    MenuItem* item = m_menu->FindShortCut(MakeShortCut(key, shift));
    if (!item) return false;
    // Cleared before the click, so the caller sees the key as used whatever the handler does.
    key = 0;
    // Click reports a handler's error in the error box; the key stays used.
    item->Click();
    return true;
}

// Returns true when the form has used the key. The focused control comes first: if it wants the
// key, the form leaves it alone.
bool Form::WindowKeyDownForm(std::uint16_t key, ShiftState shift) {
    WinControl* focused = m_activeControl;
    auto wants = [&](DialogCode code) {
        if (!focused) return false;
        auto bits = static_cast<unsigned>(focused->WantedKeys());
        // AllKeys is added to each question, so a control that asks for all keys also keeps Tab.
        return (bits &
                (static_cast<unsigned>(code) | static_cast<unsigned>(DialogCode::AllKeys))) != 0;
    };
    if (key == keys::Tab && !shift.Has(ShiftKey::Ctrl) && !shift.Has(ShiftKey::Alt)) {
        if (wants(DialogCode::Tab)) return false;
        SelectNext(shift.Has(ShiftKey::Shift) ? TabDirection::Backward : TabDirection::Forward);
        return true;
    }
    if (key == keys::Return || key == keys::Escape) {
        if (wants(DialogCode::AllKeys)) return false;
        Button* button = nullptr;
        // Return presses the focused button in preference to the default one; Escape goes to the
        // cancel button wherever the focus is.
        if (key == keys::Return) button = dynamic_cast<Button*>(focused);
        if (!button)
            button = FindButton(key == keys::Return ? ButtonRole::Default : ButtonRole::Cancel);
        if (!button) return false;
        Application::Instance().Dispatch([button] { button->Click(); });
        return true;
    }
    // The codes of letter and digit keys equal their upper case ASCII characters, so the key can
    // be passed on as a character.
    if (shift.Has(ShiftKey::Alt) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return DialogChar(static_cast<char32_t>(key));
    return false;
}

bool Form::DialogChar(char32_t ch) {
    bool done = false;
    ForEachControl(*this, [&](Control& c) {
        // Once a control takes the character the rest are not asked, so the first in visiting
        // order wins when two share it.
        if (!done && c.Visible() && c.Enabled()) done = c.DialogChar(ch);
    });
    return done;
}

void Form::WindowCloseRequested() {
    Application::Instance().Dispatch([this] { Close(); });
}

void Form::WindowMoved(int left, int top) {
    if (left == Left() && top == Top()) return;
    // The window is already there, so the new place is only recorded, without going through
    // SetBounds.
    m_bounds = Rect::FromSize(left, top, Width(), Height());
}

void Form::Notification(Component& component, Operation operation) {
    WinControl::Notification(component, operation);
    // Answers the FreeNotification made in AttachMenu: the pointer is dropped and the window told,
    // so Frame stops counting the menu bar.
    if (operation == Operation::Remove && &component == m_menu) {
        m_menu = nullptr;
        PeerChanged(PeerChange::Menu);
    }
}

} // namespace ui
