// The headless machine's ANSI code page, Windows-1251.
#include "sys/ansi_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace test {
namespace {

TEST(HeadlessAnsiText, ConvertsToWindows1251OrRefuses) {
    const struct {
        std::string utf8;
        std::optional<std::string> ansi;
    } cases[] = {
        {"", std::string()},
        {"C:\\Music\\a.mp3", std::string("C:\\Music\\a.mp3")},
        {"Привет", std::string("\xCF\xF0\xE8\xE2\xE5\xF2")},
        {"АЯая", std::string("\xC0\xDF\xE0\xFF")},
        {"Ёё№«»—€", std::string("\xA8\xB8\xB9\xAB\xBB\x97\x88")},
        {"Їїі", std::string("\xAF\xBF\xB3")},
        {"日本", std::nullopt},         // not in the code page
        {"é", std::nullopt},            // Latin, not in Windows-1251
        {"\xC3", std::nullopt},         // cut short
        {"\xC0\xAF", std::nullopt},     // overlong
        {"\xED\xA0\x80", std::nullopt}, // a surrogate
        {"\xFF", std::nullopt},
        {"a\x80", std::nullopt}, // a lone continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::ToAnsiCodePage(c.utf8), c.ansi) << c.utf8;
}

TEST(HeadlessAnsiText, ConvertsFromWindows1251) {
    const struct {
        std::string ansi;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"C:\\Music\\a.mp3", "C:\\Music\\a.mp3"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8\xB9\xAB\xBB\x97\x88", "Ёё№«»—€"},
        {"\x98", "\xC2\x98"}, // undefined in the code page: the control character
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::FromAnsiCodePage(c.ansi), c.utf8) << c.utf8;
}

TEST(HeadlessAnsiText, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string ansi(1, char(b));
        EXPECT_EQ(sys::ToAnsiCodePage(sys::FromAnsiCodePage(ansi)), ansi) << b;
    }
}

} // namespace
} // namespace test
