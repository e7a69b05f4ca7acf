/*
 * Decodes one character, taking its length from the first byte.
 */
#include "ui/utf8.h"

namespace ui {

char32_t DecodeUtf8(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    // Longer sequences keep fewer bits of the first byte. C3 A9 keeps 0x03, then adds 0x29 to give
    // 0xE9.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

} // namespace ui
