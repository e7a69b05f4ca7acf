#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace playlist {

// The bytes of a playlist or hand-off file cut into lines and decoded to
// UTF-8. A line ends at carriage return plus line feed, at a carriage
// return alone and at a line feed alone; a line end after the last line adds
// no line. A byte 26 (Ctrl-Z) or 0 ends the text. A file that starts with a
// UTF-8 byte-order mark is UTF-8 (the mark is dropped); any other file is in
// the system's ANSI code page. Blank lines and lines beginning with "#" are
// kept: each reader decides what it skips.
std::vector<std::string> PlaylistTextLines(const std::string& bytes);

// The same rules for a file read piece by piece: Feed hands over every line
// as soon as its end has been seen, Finish the last one. Once the text has
// ended (Ctrl-Z, NUL) the rest is ignored.
class PlaylistTextDecoder {
public:
    using LineSink = std::function<void(const std::string& line)>;

    void Feed(const char* bytes, std::size_t count, const LineSink& sink);
    void Finish(const LineSink& sink);
    bool Ended() const { return m_ended; }

private:
    void EndLine(const LineSink& sink);

    std::string m_line;
    std::string m_head; // the first bytes, until the byte-order mark is known
    bool m_headKnown = false;
    bool m_utf8 = false;
    bool m_afterCarriageReturn = false;
    bool m_ended = false;
};

// How a list is written, one line per entry, each followed by carriage
// return and line feed: in the ANSI code page when every entry has a form
// there, else as UTF-8 after a byte-order mark, so that no name is lost or
// changed (also when the first entry's ANSI bytes would read as a mark).
enum class PlaylistEncoding { Ansi, Utf8 };
PlaylistEncoding EncodingFor(const std::vector<std::string>& entries);
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The bytes of one entry's line, without its line end. An entry that
// begins with "#" would read back as a directive and be skipped, so it is
// written as ".\" followed by the entry, which names the same file.
std::string EncodedLine(const std::string& entry, PlaylistEncoding encoding);

// The whole text of a list: the mark (UTF-8 only), then every line with its
// line end.
std::string PlaylistText(const std::vector<std::string>& entries);

// Lines that readers of playlists skip without a message: the directives of
// the extended form, which begin with "#".
bool IsDirectiveLine(const std::string& line);

} // namespace playlist
