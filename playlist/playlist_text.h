#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace playlist {

// How a list's text is encoded: in the ANSI code page, as UTF-8 after a
// byte-order mark, or as UTF-8 without one (the form of *.m3u8 files).
enum class PlaylistEncoding { Ansi, Utf8, Utf8WithoutMark };
inline constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// How a file's bytes are read: UTF-8 after a mark, in a file named *.m3u8
// (any letter case), or when the bytes are valid UTF-8 holding at least one
// character beyond ASCII (a Windows-1251 text almost never is); else ANSI.
PlaylistEncoding EncodingOfText(const std::string& bytes, const std::string& fileName);

// The bytes of a playlist or hand-off file cut into lines and decoded to
// UTF-8. A line ends at carriage return plus line feed, at a carriage
// return alone and at a line feed alone; a line end after the last line adds
// no line. A byte 26 (Ctrl-Z) or 0 ends the text. A file that starts with a
// UTF-8 byte-order mark is UTF-8 (the mark is dropped); with a file name,
// EncodingOfText decides, else any other file is in the system's ANSI code
// page. Blank lines and lines beginning with "#" are kept: each reader
// decides what it skips.
std::vector<std::string> PlaylistTextLines(const std::string& bytes);
std::vector<std::string> PlaylistTextLines(const std::string& bytes, const std::string& fileName);

// What a NUL byte means: the end of the text (whole-file reading: the
// hand-off file, playback), or a byte of the line like any other (the
// editor's line-by-line reading, which ends only at Ctrl-Z).
enum class NulByte { EndsText, InLine };

// The same rules for a file read piece by piece: Feed hands over every line
// as soon as its end has been seen, Finish the last one. Once the text has
// ended (Ctrl-Z, and NUL unless it is kept in the line) the rest is ignored.
class PlaylistTextDecoder {
public:
    using LineSink = std::function<void(const std::string& line)>;

    // `encoding` Utf8WithoutMark reads the text as UTF-8 with or without a
    // mark; any other reads it as UTF-8 only after a mark.
    explicit PlaylistTextDecoder(NulByte nul = NulByte::EndsText,
                                 PlaylistEncoding encoding = PlaylistEncoding::Ansi)
        : m_nul(nul), m_utf8(encoding == PlaylistEncoding::Utf8WithoutMark) {}

    void Feed(const char* bytes, std::size_t count, const LineSink& sink);
    void Finish(const LineSink& sink);
    bool Ended() const { return m_ended; }

private:
    void EndLine(const LineSink& sink);

    NulByte m_nul;
    std::string m_line;
    std::string m_head; // the first bytes, until the byte-order mark is known
    bool m_headKnown = false;
    bool m_utf8 = false;
    bool m_afterCarriageReturn = false;
    bool m_ended = false;
};

// How a list is written, one line per entry, each followed by carriage
// return and line feed: in the encoding it was read in, where that is
// ANSI only when every line has a form there, else as UTF-8 after a
// byte-order mark, so that no name is lost or changed (also when the first
// line's ANSI bytes would read as a mark).
PlaylistEncoding EncodingFor(const std::vector<std::string>& lines,
                             PlaylistEncoding readIn = PlaylistEncoding::Ansi);

// An entry that begins with "#" would read back as a directive and be
// skipped, so it is written as ".\" followed by the entry, which names the
// same file.
std::string EscapedEntry(const std::string& entry);

// The whole text of lines written as they are (entries already escaped,
// directives and blank lines kept): the mark (Utf8 only), then every line
// with its line end.
std::string EncodedText(const std::vector<std::string>& lines, PlaylistEncoding encoding);

// The one writer of list text. `lines` are written as they are (entries
// escaped, directives and blank lines kept) for a file named `fileName`:
// *.m3u8 always UTF-8 without a mark, any other in `readIn` (the encoding
// the list was read in; ANSI for a list that was never read) as EncodingFor
// decides. Saved lists and the hand-off file differ only in what they pass.
std::string PlaylistText(const std::vector<std::string>& lines, const std::string& fileName,
                         PlaylistEncoding readIn);

// The text of plain entries, each escaped, with nothing kept beside them,
// as a list never read is written as `fileName`.
std::string EntriesText(const std::vector<std::string>& entries, const std::string& fileName = "");

// Lines that readers of playlists skip without a message: the directives of
// the extended form, which begin with "#".
bool IsDirectiveLine(const std::string& line);

} // namespace playlist
