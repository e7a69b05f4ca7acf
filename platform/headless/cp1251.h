#pragma once

#include <optional>
#include <string>

namespace sys {

// UTF-8 to Windows-1251 (Cyrillic); nullopt for invalid UTF-8 or a character
// the code page lacks.
std::optional<std::string> Utf8ToCp1251(const std::string& utf8);

} // namespace sys
