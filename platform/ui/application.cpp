#include "ui/application.h"

#include "sys/exception.h"
#include "ui/backend/backend.h"

namespace ui {

namespace {

// The code point of the last UTF-8 character; 0 for an empty text.
std::uint32_t LastCodePoint(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    auto lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x80) return lead;
    // Any byte of a multi-byte character is above 0x7F; the exact code does
    // not matter for the full-stop rule, only that it lies above it.
    std::uint32_t code = lead & 0x3F;
    for (std::size_t i = start + 1; i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code < 0x80 ? 0x80 : code;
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
    return CurrentBackend().ShowMessageBox(request);
}

std::string Application::ErrorBoxText(const std::string& message) {
    if (!message.empty() && LastCodePoint(message) > '.') return message + ".";
    return message;
}

} // namespace ui
