/*
 * Turns UTF-8 bytes into code points and back, with DecodeUtf8 as the single place where a
 * sequence is judged. The lenient reading, the validity check and the character count build on it
 * and step through a text by the index it moves. That index advances by at least one byte even on
 * failure, which is what makes their loops end.
 */
#include "sys/utf8.h"

namespace sys {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

std::optional<char32_t> DecodeUtf8(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        // The smallest value that needs this many bytes; anything below it is an overlong form, so
        // C0 80 decodes to 0 and is refused further down.
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    // The lead byte is already consumed, so i is at most the size and the subtraction cannot wrap.
    if (text.size() - i < static_cast<std::size_t>(extra)) return std::nullopt;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For
    // D0 96 that is 0x10, and the loop makes (0x10 << 6) | 0x16 = 0x416.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (!IsContinuation(b)) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    // Moved only after every check has passed, so a failed sequence is read again from its second
    // byte.
    i += static_cast<std::size_t>(extra);
    return c;
}

char32_t DecodeUtf8Lenient(const std::string& text, std::size_t& i) {
    return DecodeUtf8(text, i).value_or(kReplacement);
}

void AppendUtf8(std::string& text, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();)
        if (!DecodeUtf8(text, i)) return false;
    return true;
}

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        DecodeUtf8(text, i);
    return n;
}

std::size_t LastUtf8Start(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    // Stops at the fourth byte from the end at the latest, since no UTF-8 character is longer.
    while (start > 0 && text.size() - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    return start;
}

} // namespace sys
