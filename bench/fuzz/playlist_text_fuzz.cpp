// libFuzzer target: the reader of playlist and hand-off text on hostile
// bytes. Read piece by piece it gives the same lines as read whole; lines
// hold no line end, Ctrl-Z or NUL; an ANSI file gives valid UTF-8; and the
// lines written back as a list read again unchanged.
#include "headless/headless_environment.h"
#include "playlist_text.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0 || i + std::size_t(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) & 0xC0) != 0x80) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ui::HeadlessEnvironment env; // Windows-1251 as the ANSI code page
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = playlist::PlaylistTextLines(bytes);

    // The same lines from pieces cut at a place taken from the input.
    std::vector<std::string> pieces;
    const auto take = [&pieces](const std::string& line) { pieces.push_back(line); };
    playlist::PlaylistTextDecoder decoder;
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    decoder.Feed(bytes.data(), cut, take);
    decoder.Feed(bytes.data() + cut, size - cut, take);
    decoder.Finish(take);
    if (pieces != lines) std::abort();

    const bool utf8File = bytes.starts_with(playlist::kUtf8ByteOrderMark);
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string("\r\n\x1A\0", 4)) != std::string::npos) std::abort();
        if (!utf8File && !ValidUtf8(line)) std::abort();
    }

    // Written back and read again: the same list, but for the directives,
    // which are written so that they name their file.
    std::vector<std::string> expected;
    for (const std::string& line : lines)
        expected.push_back(playlist::IsDirectiveLine(line) ? ".\\" + line : line);
    if (playlist::PlaylistTextLines(playlist::EntriesText(lines)) != expected) std::abort();
    return 0;
}
