#include "decoder_name.h"

#include "sys/ansi_text.h"

#include <algorithm>
#include <cstring>

namespace player {

std::optional<std::string> ToAnsi(const std::string& utf8) {
    if (utf8.find('\0') != std::string::npos) return std::nullopt;
    return sys::ToAnsiCodePage(utf8);
}

bool CopyAnsiName(const std::string& utf8, std::span<char> buffer) {
    const std::optional<std::string> ansi = ToAnsi(utf8);
    if (!ansi || ansi->size() >= buffer.size()) return false;
    std::memcpy(buffer.data(), ansi->data(), ansi->size());
    buffer[ansi->size()] = '\0';
    return true;
}

} // namespace player
