#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace player {

// The bytes of a UTF-8 text in the system's ANSI code page, as the decoder
// library and the library loader take names; nullopt when the text has no
// exact form there or holds a NUL: such a name is refused rather than handed
// over as bytes that would name a different file.
std::optional<std::string> ToAnsi(const std::string& utf8);

// Copies the ANSI form of a name into the buffer with its NUL. Answers false,
// leaving the buffer unspecified, when the name has no ANSI form or does not
// fit; a name is never cut.
bool CopyAnsiName(const std::string& utf8, std::span<char> buffer);

// A name for the library in a fixed buffer of Size bytes.
template <std::size_t Size> class DecoderName {
public:
    bool Assign(const std::string& utf8) { return CopyAnsiName(utf8, m_bytes); }
    const char* Data() const { return m_bytes.data(); }

private:
    std::array<char, Size> m_bytes{};
};

// The library's buffer sizes: the stream name of Open and the output file
// name of SetOutputDevice.
using StreamNameBuffer = DecoderName<512>;
using OutFileNameBuffer = DecoderName<260>;

} // namespace player
