/*
 * Hands both conversions between UTF-8 and the ANSI code page to the current services.
 */
#include "sys/ansi_text.h"

#include "sys/services.h"

namespace sys {

std::optional<std::string> ToAnsiCodePage(const std::string& utf8) {
    return CurrentServices().ToAnsiCodePage(utf8);
}

std::string FromAnsiCodePage(const std::string& ansi) {
    return CurrentServices().FromAnsiCodePage(ansi);
}

} // namespace sys
