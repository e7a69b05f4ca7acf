/*
 * Builds message texts, putting a name into a pattern and cutting its middle out when it is too
 * long.
 */
#include "sys/exception.h"

#include "sys/utf8.h"

#include <vector>

namespace sys {

std::string FormatMessage(const std::string& pattern, const std::string& argument) {
    std::string::size_type at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + ShownName(argument) + pattern.substr(at + 2);
}

std::string ShownName(const std::string& name) {
    // A character takes at least one byte, so a name this short in bytes needs no decoding.
    if (name.size() <= kShownNameLength) return name;
    // Where each character starts.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size();) {
        starts.push_back(i);
        DecodeUtf8Lenient(name, i);
    }
    if (starts.size() <= kShownNameLength) return name;
    constexpr std::size_t kEllipsis = 3;
    // Here head is 97 / 2 = 48 and tail 49; of 120 characters, 0 to 47 and 71 to 119 stay.
    const std::size_t head = (kShownNameLength - kEllipsis) / 2;
    const std::size_t tail = kShownNameLength - kEllipsis - head;
    return name.substr(0, starts[head]) + "..." + name.substr(starts[starts.size() - tail]);
}

} // namespace sys
