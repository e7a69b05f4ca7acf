/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the needed length first and then filling
 * a string of exactly that size.
 */
#include "win32/wide_text.h"

#include "win32/windows_header.h"

#include <algorithm>

namespace sys {

std::wstring Widen(const std::string& utf8) {
    // Both conversion calls treat a length of 0 as an error, so empty text returns before them,
    // here and in Narrow.
    if (utf8.empty()) return {};
    // ASCII is the same characters in UTF-16: no conversion call.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::wstring(utf8.begin(), utf8.end());
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// The length is passed on, so wide needs no terminator and embedded nulls are kept.
std::string Narrow(const wchar_t* wide, std::size_t length) {
    if (length == 0) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr,
                                nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8.data(), n, nullptr,
                        nullptr);
    return utf8;
}

std::string Narrow(const std::wstring& wide) {
    return Narrow(wide.data(), wide.size());
}

} // namespace sys
