#pragma once

#include <optional>
#include <string>

namespace ui {

// The accelerator of a caption: the character after a single '&' ("&&" is
// a plain ampersand); nullopt when there is none.
std::optional<char32_t> AcceleratorOf(const std::string& caption);
// Whether two characters are the same letter, ignoring case (Latin and
// Cyrillic letters).
bool SameLetter(char32_t a, char32_t b);
// The caption as shown: single ampersands removed, "&&" as one.
std::string StripAccelerator(const std::string& caption);

} // namespace ui
