#include "decoder_name.h"

#include <algorithm>
#include <cstring>

namespace player {

std::optional<std::string> ToAnsi(const std::string& utf8) {
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte != 0 && byte < 0x80;
    });
    if (!plain) return std::nullopt;
    return utf8;
}

bool CopyAnsiName(const std::string& utf8, std::span<char> buffer) {
    const std::optional<std::string> ansi = ToAnsi(utf8);
    if (!ansi || ansi->size() >= buffer.size()) return false;
    std::memcpy(buffer.data(), ansi->data(), ansi->size());
    buffer[ansi->size()] = '\0';
    return true;
}

} // namespace player
