#pragma once

#include <string>

namespace sys {

// UTF-8 inside, UTF-16 at the Win32 boundary.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);
std::string Narrow(const wchar_t* wide, std::size_t length);

} // namespace sys
