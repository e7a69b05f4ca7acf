#pragma once

#include "ui/icon.h"
#include "ui/message_box.h"
#include "ui/win_control.h"

namespace ui {

class MainMenu;
class Button;

enum class FormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class BorderIcon : std::uint32_t { SystemMenu = 1, Minimize = 2, Maximize = 4 };
enum class FormPosition { Designed, ScreenCenter };
enum class CloseAction { None, Hide, Free, Minimize };
enum class TabDirection { Forward, Backward };

using CloseEvent = Event<void(Component& sender, CloseAction& action)>;
using CloseQueryEvent = Event<void(Component& sender, bool& canClose)>;

// A top-level window: border style and icons, position, caption, icon,
// main menu, modal result, modeless (Show, Hide, Close) and modal showing
// (ShowModal, with its own loop), the create, destroy, show, hide, activate
// and close events, Enter and Esc for the default and cancel buttons.
// Bounds are the whole window on the screen; the client area is inside the
// frame. A form's window is owned by the application object's owner window
// and so has no taskbar button of its own.
//
// A derived form calls CreateFromResource() at the end of its constructor:
// it reads the design stored under the class name, scales it from the
// designed density to the screen's and runs OnCreate. Destroy a form with
// Free() (or call BeforeDestruction() from the derived destructor first),
// so that OnDestroy runs while the form is whole.
class Form : public WinControl {
public:
    explicit Form(Component* owner);
    ~Form() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    void CreateFromResource();
    void BeforeDestruction();
    static void Free(Form* form);

    FormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(FormBorderStyle style);
    std::uint32_t BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(std::uint32_t icons);
    FormPosition Position() const { return m_position; }
    void SetPosition(FormPosition position) { m_position = position; }

    const Icon& GetIcon() const { return m_icon; }
    void SetIcon(const Icon& icon);

    MainMenu* Menu() const { return m_menu; }
    void SetMenu(MainMenu* menu);

    // The client size; during reading it waits for the after-loading step,
    // when the frame is known.
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    Rect ClientRect() const override;
    Point ClientOffset() const override;
    Insets Frame() const;

    // The density the design was made for, and whether it is scaled.
    int DesignPixelsPerInch() const { return m_designPpi; }
    void SetDesignPixelsPerInch(int ppi) { m_designPpi = ppi > 0 ? ppi : 96; }
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool scaled) { m_scaled = scaled; }
    // Scales bounds and fonts of the form and its controls by m / d.
    void ScaleBy(int m, int d);

    ModalResult GetModalResult() const { return m_modalResult; }
    void SetModalResult(ModalResult result) { m_modalResult = result; }
    bool Modal() const { return m_modal; }

    void Show();
    void Hide();
    // Modal: sets the modal result to Cancel. Modeless: the close events
    // decide (by default the form is hidden).
    void Close();
    // Shows the form and runs a loop, with the other forms of the thread and
    // the owner window disabled, until the modal result is set and closing
    // is allowed; returns the modal result.
    ModalResult ShowModal();

    WinControl* ActiveControl() const { return m_activeControl; }
    // Moves the focus; the new control must sit on this form or be nullptr.
    void SetActiveControl(WinControl* control);
    // The name of the control focused when the form shows (designs).
    void SetActiveControlName(const std::string& name) { m_activeControlName = name; }
    const std::string& ActiveControlName() const { return m_activeControlName; }
    void SetMenuName(const std::string& name) { m_menuName = name; }
    std::string MenuName() const;

    // The next focusable control in tab order after (or before) `from`.
    WinControl* FindNextControl(WinControl* from, TabDirection direction) const;
    void SelectNext(TabDirection direction);

    // Window-system notifications.
    // The form's window became the active window.
    void WindowActivated();
    void WindowCloseRequested();
    void WindowMoved(int left, int top);

    // A key-down on the form or any control on it, before the control has
    // it: the enabled item of the form's menu (see MainMenu::FindShortCut)
    // whose shortcut is the key with its modifiers is clicked, the key set
    // to 0 and true returned; otherwise nothing changes. The click may free
    // the form.
    bool IsShortCut(std::uint16_t& key, ShiftState shift);
    bool WindowKeyDownForm(std::uint16_t key, ShiftState shift);
    // An accelerator character typed with Alt (the window system's
    // character for the key in the current layout); true when a control
    // acted on it.
    bool DialogChar(char32_t ch) override;

    void CreateParams(ui::CreateParams& params) override;
    void Loaded() override;
    void VisibleChanged() override;
    void Notification(Component& component, Operation operation) override;

    // The form was active when a message box took the activation; the box
    // has closed: the form is active again and its focused control has the
    // keys. No activation event: for the program the form stayed active.
    // Nothing happens when the form is hidden, disabled, or another form
    // has become active meanwhile.
    void RegainActivation();

    // Runs from the screen when the form becomes or stops being the active one.
    void Activated();
    void Deactivated();

    NotifyEvent OnCreate;
    NotifyEvent OnDestroy;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    // Raised each time the form becomes the active form of the program: at
    // its showing, and again when a modal form shown over it closes and it
    // is active once more (a handler that must run once per showing keeps
    // its own guard). Not raised when the program as a whole comes back
    // from another program: the form was the active one all along. The same
    // on every backend; OnDeactivate mirrors it.
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;

protected:
    bool CloseQuery();
    CloseAction DoClose();

private:
    enum class MenuSizing { KeepClientSize, KeepBounds };
    enum class ButtonRole { Default, Cancel };
    void AttachMenu(MainMenu* menu, MenuSizing sizing);
    Button* FindButton(ButtonRole role) const;
    void ApplyClientSize();

    FormBorderStyle m_borderStyle = FormBorderStyle::Sizeable;
    std::uint32_t m_borderIcons = 7;
    FormPosition m_position = FormPosition::Designed;
    Icon m_icon;
    MainMenu* m_menu = nullptr;
    std::string m_menuName;
    int m_designPpi = 96;
    bool m_scaled = true;
    ModalResult m_modalResult = ModalResult::None;
    bool m_modal = false;
    bool m_destroyed = false;
    WinControl* m_activeControl = nullptr;
    std::string m_activeControlName;
    int m_pendingClientWidth = -1;
    int m_pendingClientHeight = -1;
};

} // namespace ui
