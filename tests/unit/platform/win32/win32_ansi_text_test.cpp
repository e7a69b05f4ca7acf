// The ANSI code page of the real system: whatever it is, a converted text
// reads back as the same characters, and what it lacks is refused.
#include "sys/ansi_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

std::wstring Wide(const std::string& text, UINT codePage) {
    std::wstring w(text.size() * 2 + 1, L'\0');
    const int n =
        MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), w.data(), int(w.size()));
    w.resize(size_t(n > 0 ? n : 0));
    return w;
}

TEST(Win32AnsiText, RoundTripsOrRefuses) {
    for (const std::string utf8 : {"C:\\Music\\a.mp3", "Привет", "été", "日本", "\xC3"}) {
        const std::optional<std::string> ansi = sys::ToAnsiCodePage(utf8);
        if (ansi) {
            EXPECT_EQ(Wide(*ansi, CP_ACP), Wide(utf8, CP_UTF8)) << utf8;
        }
    }
    EXPECT_EQ(sys::ToAnsiCodePage("C:\\Music\\a.mp3"), std::string("C:\\Music\\a.mp3"));
    EXPECT_EQ(sys::ToAnsiCodePage("\xC3"), std::nullopt);
}

TEST(Win32AnsiText, EveryByteConvertsFromTheCodePage) {
    for (int b = 1; b < 256; ++b) {
        const std::string ansi(1, char(b));
        const std::string utf8 = sys::FromAnsiCodePage(ansi);
        EXPECT_FALSE(utf8.empty()) << b;
        EXPECT_EQ(Wide(utf8, CP_UTF8), Wide(ansi, CP_ACP)) << b;
    }
    EXPECT_EQ(sys::FromAnsiCodePage(""), "");
    EXPECT_EQ(sys::FromAnsiCodePage("C:\\Music\\a.mp3"), "C:\\Music\\a.mp3");
    const std::optional<std::string> back = sys::ToAnsiCodePage(sys::FromAnsiCodePage("Tr\xE8"));
    if (back) {
        EXPECT_EQ(*back, "Tr\xE8");
    }
}

} // namespace
} // namespace test
