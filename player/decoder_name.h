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

// Copies ANSI bytes into the buffer with their NUL; false when they do not
// fit.
bool CopyAnsiBytes(const std::string& ansi, std::span<char> buffer);

// The name a file goes by for the library, with its ANSI bytes: the path
// itself when it has an ANSI form, else its short form where the file
// system keeps one that has; nullopt when neither has, and the file cannot
// be named to the library. This is the one place that decides it.
struct DecoderFileName {
    std::string name;
    std::string ansi;
};
std::optional<DecoderFileName> DecoderFileNameFor(const std::string& path);

// A name for the library in a fixed buffer of Size bytes.
template <std::size_t Size> class DecoderName {
public:
    bool Assign(const std::string& utf8) { return CopyAnsiName(utf8, m_bytes); }
    bool AssignAnsi(const std::string& ansi) { return CopyAnsiBytes(ansi, m_bytes); }
    const char* Data() const { return m_bytes.data(); }

private:
    std::array<char, Size> m_bytes{};
};

// The library's buffer sizes: the stream name of Open and the output file
// name of SetOutputDevice.
using StreamNameBuffer = DecoderName<512>;
using OutFileNameBuffer = DecoderName<260>;

} // namespace player
