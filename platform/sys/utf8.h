#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sys {

// The one UTF-8 codec of the platform layer. Text inside the program is
// UTF-8; these read and write it a character at a time.

// The character that starts at byte i, with i moved past it; nullopt for a
// sequence that is not UTF-8 (a stray continuation byte, a lead byte
// without its continuations, an overlong form, a surrogate, a value above
// U+10FFFF), with i moved past its first byte only. i must lie before the
// end; nothing past the end is read.
std::optional<char32_t> DecodeUtf8(const std::string& text, std::size_t& i);

// As DecodeUtf8, with U+FFFD for what is not UTF-8: for text that must be
// read on whatever it holds.
char32_t DecodeUtf8Lenient(const std::string& text, std::size_t& i);

// Appends the character's UTF-8 form; a surrogate or a value above
// U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& text, char32_t c);

// True when the whole text is UTF-8.
bool IsValidUtf8(const std::string& text);

// The number of characters (each invalid byte counts as one).
std::size_t Utf8Length(const std::string& text);

// Where the last character starts (0 for an empty text): the last byte
// that is no continuation byte, looking back at most four bytes.
std::size_t LastUtf8Start(const std::string& text);

} // namespace sys
