#pragma once

#include "ui/message_box.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace ui {

// The module's application object: the owner window that its windows sit
// on, the title of its error box, message processing, the pieces of a modal
// loop and the standard report of errors that escape an event.
class Application {
public:
    static Application& Instance();

    // The handle of the host's window that owns the module's windows; 0 for none.
    std::uintptr_t OwnerWindow() const { return m_ownerWindow; }
    void SetOwnerWindow(std::uintptr_t handle) { m_ownerWindow = handle; }

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Runs everything that waits, timer ticks included, until nothing does.
    void ProcessMessages();
    // One step of a modal loop: runs one waiting message, or waits for one
    // and runs it.
    void HandleMessage();
    // True once the thread was asked to quit.
    bool Terminated() const;
    // Runs HandleMessage until `finished` answers true (checked first) or
    // the thread is asked to quit.
    void RunModalLoop(const std::function<bool()>& finished);
    // Queues a message; an error it raises goes to HandleException.
    void Post(std::function<void()> message);

    // Runs an event handler; whatever escapes it goes to HandleException.
    void Dispatch(const std::function<void()>& handler);
    // The standard report of an error: the error box with the message (see
    // ErrorBoxText), a stop icon, one "OK" button and Title as caption.
    // A sys::Abort shows nothing. Call from inside a catch block.
    void HandleException();
    void ShowException(const std::exception& error);

    // A modal message box. It ends a press in progress (the holder of the
    // mouse capture loses it), and when it closes the form that was active
    // is active again, with its focused control, without a new activation
    // event.
    ModalResult MessageBox(const MessageBoxRequest& request);

    // The error box's text: the message with a full stop appended when the
    // code of its last character is above that of the full stop.
    static std::string ErrorBoxText(const std::string& message);

private:
    Application() = default;
    std::uintptr_t m_ownerWindow = 0;
    std::string m_title = "Quavel";
};

} // namespace ui
