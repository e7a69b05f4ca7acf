#pragma once

#include <optional>
#include <string>

namespace sys {

// UTF-8 to Windows-1251 (Cyrillic); nullopt for invalid UTF-8 or a character
// the code page lacks.
std::optional<std::string> Utf8ToCp1251(const std::string& utf8);
// Windows-1251 to UTF-8. The one byte the code page leaves undefined (0x98)
// becomes U+0098, as Windows maps it, and converts back to itself.
std::string Cp1251ToUtf8(const std::string& ansi);

} // namespace sys
