/*
 * Finds, compares and strips the letters that '&' marks in captions. Finding and stripping both
 * pair ampersands from the left.
 */
#include "ui/accelerator.h"

#include "sys/utf8.h"

namespace ui {

namespace {

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32; // А..Я
    // Ё stands outside the block above: its small form lies 80 higher, not 32.
    if (c == 0x401) return 0x451;                // Ё
    return c;
}

} // namespace

std::optional<char32_t> AcceleratorOf(const std::string& caption) {
    std::size_t i = 0;
    while (i < caption.size()) {
        if (caption[i] == '&') {
            ++i;
            if (i >= caption.size()) break;
            if (caption[i] == '&') {
                ++i;
                continue;
            }
            return sys::DecodeUtf8Lenient(caption, i);
        }
        // Single bytes will do here, since '&' never occurs inside a longer UTF-8 character; only
        // the marked one needs decoding.
        ++i;
    }
    return std::nullopt;
}

bool SameLetter(char32_t a, char32_t b) {
    return Lower(a) == Lower(b);
}

std::string StripAccelerator(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // "A && &B" becomes "A & B"; a lone '&' at the end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

} // namespace ui
