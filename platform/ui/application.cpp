#include "ui/application.h"

#include "sys/exception.h"
#include "sys/utf8.h"
#include "ui/backend/backend.h"
#include "ui/form.h"
#include "ui/screen.h"

#include <algorithm>

namespace ui {

namespace {

// The code point of the last character; 0 for an empty text. What is not
// UTF-8 reads as U+FFFD, above the full stop as any byte above 0x7F is.
char32_t LastCodePoint(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t start = sys::LastUtf8Start(text);
    return sys::DecodeUtf8Lenient(text, start);
}

} // namespace

Application& Application::Instance() {
    static Application application;
    return application;
}

void Application::ProcessMessages() {
    Backend& backend = CurrentBackend();
    while (backend.ProcessOneMessage()) {
    }
}

void Application::HandleMessage() {
    Backend& backend = CurrentBackend();
    if (backend.ProcessOneMessage() || backend.Terminated()) return;
    backend.WaitForMessage();
    backend.ProcessOneMessage();
}

bool Application::Terminated() const {
    Backend* backend = InstalledBackend();
    return backend && backend->Terminated();
}

void Application::RunModalLoop(const std::function<bool()>& finished) {
    while (!finished() && !Terminated())
        HandleMessage();
}

void Application::Post(std::function<void()> message) {
    CurrentBackend().Post([this, message = std::move(message)] { Dispatch(message); });
}

void Application::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        HandleException();
    }
}

void Application::HandleException() {
    try {
        throw;
    } catch (const sys::Abort&) {
        // A silent abort is meant to show nothing.
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(sys::Exception("Unknown error"));
    }
}

void Application::ShowException(const std::exception& error) {
    MessageBox(
        {m_title, ErrorBoxText(error.what()), MessageBoxIcon::Stop, {{"OK", ModalResult::Ok}}});
}

ModalResult Application::MessageBox(const MessageBoxRequest& request) {
    Screen& screen = Screen::Instance();
    // The box takes the mouse and the activation: a press in progress ends,
    // and when the box closes the window system activates the box's owner,
    // which is not the form it was shown over.
    screen.CancelCapture();
    Form* active = screen.ActiveForm();
    ModalResult result = CurrentBackend().ShowMessageBox(request);
    const auto& forms = screen.Forms();
    if (active && std::find(forms.begin(), forms.end(), active) != forms.end())
        active->RegainActivation();
    return result;
}

std::string Application::ErrorBoxText(const std::string& message) {
    if (!message.empty() && LastCodePoint(message) > '.') return message + ".";
    return message;
}

} // namespace ui
