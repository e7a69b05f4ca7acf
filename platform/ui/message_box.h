#pragma once

#include <string>
#include <vector>

namespace ui {

// The result of a modal window or message box.
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

enum class MessageBoxIcon { None, Stop, Question, Warning, Information };

struct MessageButton {
    std::string caption;
    ModalResult result = ModalResult::Ok;
    bool operator==(const MessageButton&) const = default;
};

// A modal message box, centred on the screen.
struct MessageBoxRequest {
    std::string caption;
    std::string text;
    MessageBoxIcon icon = MessageBoxIcon::None;
    std::vector<MessageButton> buttons;
};

// The standard boxes: the error box ("Ошибка", error icon, "OK") and the
// confirmation box ("Подтверждение", question icon, "&Да" and "&Нет").
MessageBoxRequest ErrorMessageBox(const std::string& text);
MessageBoxRequest ConfirmationMessageBox(const std::string& text);

} // namespace ui
