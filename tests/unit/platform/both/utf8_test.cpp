/*
 * Runs the UTF-8 functions over tables of byte strings and compares the results. Both decoders
 * take the text and an index, and move that index past what they consumed, so the tests set it
 * anew before a call. The strict decoder answers nothing for a malformed sequence where the
 * lenient one gives U+FFFD, and one table serves both. The encoder appends to a string, and its
 * output is read back through the lenient decoder.
 */
#include "sys/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

TEST(Utf8, DecodesEachLengthAndRefusesWhatIsNotUtf8) {
    struct Case {
        const char* what;
        // A std::string can hold the NUL case, which a plain literal would cut to nothing.
        // Literals like "\x80" "A" are split because a hex escape swallows the hex digits after
        // it, and A is one.
        std::string bytes;
        std::optional<char32_t> decoded;
        std::size_t next; // where the decoder stops
    } cases[] = {
        {"ASCII", "A", U'A', 1},
        {"NUL", std::string(1, '\0'), U'\0', 1},
        {"two bytes, lowest", "\xC2\x80", 0x80, 2},
        {"two bytes, Cyrillic", "\xD0\x96", 0x416, 2},
        {"three bytes, lowest", "\xE0\xA0\x80", 0x800, 3},
        {"three bytes, before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
        {"three bytes, highest", "\xEF\xBF\xBF", 0xFFFF, 3},
        {"four bytes, lowest", "\xF0\x90\x80\x80", 0x10000, 4},
        {"four bytes, highest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"stray continuation byte",
         "\x80"
         "A",
         std::nullopt, 1},
        {"lead byte at the end", "\xD0", std::nullopt, 1},
        {"three-byte lead with one continuation", "\xE2\x82", std::nullopt, 1},
        {"continuation replaced by ASCII",
         "\xD0"
         "A",
         std::nullopt, 1},
        {"overlong two bytes (C0)", "\xC0\x80", std::nullopt, 1},
        {"overlong two bytes (C1)", "\xC1\xBF", std::nullopt, 1},
        {"overlong three bytes", "\xE0\x9F\xBF", std::nullopt, 1},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", std::nullopt, 1},
        {"high surrogate", "\xED\xA0\x80", std::nullopt, 1},
        {"low surrogate", "\xED\xBF\xBF", std::nullopt, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", std::nullopt, 1},
        {"FE and FF", "\xFE\xFF", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        std::size_t i = 0;
        EXPECT_EQ(sys::DecodeUtf8(c.bytes, i), c.decoded) << c.what;
        // A refused sequence moves the index by one byte only: E2 82 without a third byte stops at
        // 1, so 82 would be looked at next on its own.
        EXPECT_EQ(i, c.next) << c.what;
        i = 0;
        EXPECT_EQ(sys::DecodeUtf8Lenient(c.bytes, i), c.decoded.value_or(0xFFFD)) << c.what;
        EXPECT_EQ(sys::IsValidUtf8(c.bytes), c.decoded.has_value() && c.next == c.bytes.size())
            << c.what;
    }
}

TEST(Utf8, EncodesEveryLengthAndReadsItBack) {
    struct Case {
        char32_t c;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x451, "\xD1\x91"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x2116, "\xE2\x84\x96"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // What has no UTF-8 form becomes U+FFFD.
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // The leading x shows that the encoder appends, and makes the reading back start at index
        // 1.
        std::string text = "x";
        sys::AppendUtf8(text, c.c);
        const auto code = static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(text, "x" + c.bytes) << code;
        std::size_t i = 1;
        const char32_t back = sys::DecodeUtf8Lenient(text, i);
        EXPECT_EQ(i, text.size()) << code;
        // Surrogates and codes above 10FFFF were written as EF BF BD, so they read back as U+FFFD
        // and not as themselves.
        const char32_t expected = c.bytes == "\xEF\xBF\xBD" ? 0xFFFD : c.c;
        EXPECT_EQ(static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(expected)) << code;
    }
}

TEST(Utf8, LengthAndLastCharacter) {
    struct Case {
        std::string text;
        std::size_t length;
        // A byte offset: "Плэй" takes 8 bytes, so its last letter starts at 6. In "a\xE2\x82" the
        // answer is the lead byte at 1, although the length counts E2 and 82 separately.
        std::size_t lastStart;
    } cases[] = {
        {"", 0, 0},
        {"a", 1, 0},
        {"ab", 2, 1},
        {"Плэй", 4, 6},
        {"a\xF0\x90\x80\x80", 2, 1},
        // Each byte that is not UTF-8 counts as a character of its own.
        {"\x80\x80", 2, 0},
        {"a\xE2\x82", 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::Utf8Length(c.text), c.length) << c.text;
        EXPECT_EQ(sys::LastUtf8Start(c.text), c.lastStart) << c.text;
    }
}

} // namespace
} // namespace test
