#include "decoder_error_messages.h"

const std::array<std::string_view, 6> DecoderErrorMessages = {
    "MPEG библиотека не считана", "Ошибка внутреннего декодера",  "Некорректный режим",
    "Ошибка входного потока",     "Input stream is non-seekable", "Выходное устройство уже занято",
};

namespace player {

std::string DecoderErrorMessage(std::int32_t code) {
    if (code >= 0 && code < static_cast<std::int32_t>(DecoderErrorMessages.size()))
        return std::string(DecoderErrorMessages[static_cast<std::size_t>(code)]);
    return "Неизвестная ошибка MPEG библиотеки (код " + std::to_string(code) + ")";
}

} // namespace player
