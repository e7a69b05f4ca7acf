/*
 * Turns a decoder library code into text, from a fixed table or, outside it, as a message with the
 * number.
 */
#include "decoder_error_messages.h"

#include "mpegdll.h"

const std::array<std::string_view, 6> DecoderErrorMessages = MPEGDLL_ERROR_TEXTS;

namespace player {

std::string DecoderErrorMessage(std::int32_t code) {
    // The lower bound keeps a negative code from becoming a huge index; 5 reads the last text, 6
    // falls through.
    if (code >= 0 && code < static_cast<std::int32_t>(DecoderErrorMessages.size()))
        return std::string(DecoderErrorMessages[static_cast<std::size_t>(code)]);
    return "Неизвестная ошибка MPEG библиотеки (код " + std::to_string(code) + ")";
}

} // namespace player
