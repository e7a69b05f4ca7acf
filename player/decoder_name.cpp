/*
 * Converts file names to the ANSI bytes the decoder library takes, refusing a name instead of
 * altering it. DecoderFileNameFor tries the path, then its short form, and the copy functions
 * place the bytes in fixed buffers.
 */
#include "decoder_name.h"

#include "sys/ansi_text.h"
#include "sys/files.h"

#include <algorithm>
#include <cstring>

namespace player {

std::optional<std::string> ToAnsi(const std::string& utf8) {
    if (utf8.find('\0') != std::string::npos) return std::nullopt;
    return sys::ToAnsiCodePage(utf8);
}

bool CopyAnsiBytes(const std::string& ansi, std::span<char> buffer) {
    // Equality fails too, because the NUL needs a byte: a buffer of 512 takes at most 511.
    if (ansi.size() >= buffer.size()) return false;
    std::memcpy(buffer.data(), ansi.data(), ansi.size());
    buffer[ansi.size()] = '\0';
    return true;
}

bool CopyAnsiName(const std::string& utf8, std::span<char> buffer) {
    const std::optional<std::string> ansi = ToAnsi(utf8);
    return ansi && CopyAnsiBytes(*ansi, buffer);
}

std::optional<DecoderFileName> DecoderFileNameFor(const std::string& path) {
    if (std::optional<std::string> ansi = ToAnsi(path)) return DecoderFileName{path, *ansi};
    // A name cut at a NUL would be the short form of another file.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    const std::optional<std::string> shortName = sys::ShortPathName(path);
    if (!shortName) return std::nullopt;
    // The short form goes through the same conversion, as it may lack an exact ANSI form as well.
    if (std::optional<std::string> ansi = ToAnsi(*shortName))
        return DecoderFileName{*shortName, *ansi};
    return std::nullopt;
}

} // namespace player
