#pragma once

#include <optional>
#include <string>

namespace sys {

// A UTF-8 text in the system's ANSI code page, as outside libraries and files
// fixed to that code page take it; nullopt when the UTF-8 is invalid or a
// character has no exact form in the code page.
std::optional<std::string> ToAnsiCodePage(const std::string& utf8);

} // namespace sys
