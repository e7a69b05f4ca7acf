/*
 * Fills in the requests for the two standard boxes without showing them; the buttons are listed in
 * reading order.
 */
#include "ui/message_box.h"

namespace ui {

MessageBoxRequest ErrorMessageBox(const std::string& text) {
    return {"Ошибка", text, MessageBoxIcon::Stop, {{"OK", ModalResult::Ok}}};
}

MessageBoxRequest ConfirmationMessageBox(const std::string& text) {
    return {"Подтверждение",
            text,
            MessageBoxIcon::Question,
            {{"&Да", ModalResult::Yes}, {"&Нет", ModalResult::No}}};
}

} // namespace ui
