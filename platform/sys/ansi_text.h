#pragma once

#include <optional>
#include <string>

namespace sys {

// A UTF-8 text in the system's ANSI code page, as outside libraries and files
// fixed to that code page take it; nullopt when the UTF-8 is invalid or a
// character has no exact form in the code page.
std::optional<std::string> ToAnsiCodePage(const std::string& utf8);

// Bytes in the system's ANSI code page (a file, a name from outside) as
// UTF-8. Every byte has a form, so nothing is refused: a byte the code page
// leaves undefined becomes the control character of the same number.
std::string FromAnsiCodePage(const std::string& ansi);

} // namespace sys
