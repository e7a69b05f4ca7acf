/*
 * Converts text between UTF-8 and Windows-1251 by way of single code points. Encode and Decode are
 * inverse halves sharing the kHigh table: ASCII passes through, the main Cyrillic block is a fixed
 * offset, and the table covers the rest. Every byte has a code point, so only the way to bytes can
 * fail.
 */
#include "headless/cp1251.h"

#include "sys/utf8.h"

#include <cstdint>

namespace sys {
namespace {

// The code points of bytes 0x80 to 0xBF. The undefined 0x98 stands for the
// control character U+0098, as Windows maps it.
const char32_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

std::optional<char> Encode(char32_t c) {
    if (c < 0x80) return char(c);
    // These 64 letters lie in the same order in both sets: U+044F gives 0xC0 + 0x3F = 0xFF.
    if (c >= 0x0410 && c <= 0x044F) return char(0xC0 + (c - 0x0410));
    // The index is the byte's offset from 0x80, so U+20AC, found at index 8, gives 0x88.
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == c) return char(0x80 + i);
    return std::nullopt;
}

char32_t Decode(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

} // namespace

std::string Cp1251ToUtf8(const std::string& ansi) {
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char byte : ansi)
        AppendUtf8(out, Decode(static_cast<unsigned char>(byte)));
    return out;
}

std::optional<std::string> Utf8ToCp1251(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // DecodeUtf8 moves i past the character it read; the loop has no step of its own.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, i);
        if (!c) return std::nullopt;
        const std::optional<char> byte = Encode(*c);
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

} // namespace sys
