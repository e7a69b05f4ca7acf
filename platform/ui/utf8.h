#pragma once

#include <cstddef>
#include <string>

namespace ui {

// Decodes the UTF-8 character at i and moves i past it. Lenient: a bad byte
// yields some character and never reads past the end.
char32_t DecodeUtf8(const std::string& text, std::size_t& i);

} // namespace ui
