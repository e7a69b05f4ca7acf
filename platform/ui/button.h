#pragma once

#include "ui/message_box.h"
#include "ui/win_control.h"

namespace ui {

// A push button (a native button in the win32 backend): caption, modal
// result, default (Enter) and cancel (Esc). A click with a modal result
// sets its form's modal result, which ends a modal showing.
class Button : public WinControl {
public:
    explicit Button(Component* owner);

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    ModalResult GetModalResult() const { return m_modalResult; }
    void SetModalResult(ModalResult result) { m_modalResult = result; }
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }

    void Click() override;
    // The native button was clicked (mouse release on it, space, Enter).
    void WindowClicked();
    bool DialogChar(char32_t ch) override;
    void Paint(Canvas& canvas) override;
    void FocusChanged(WinControl* focused) override;

protected:
    bool ClicksOnRelease() const override { return false; }

private:
    ModalResult m_modalResult = ModalResult::None;
    bool m_default = false;
    bool m_cancel = false;
};

} // namespace ui
