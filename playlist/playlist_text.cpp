/*
 * Turns the bytes of a list file into UTF-8 lines, and lines back into bytes. On the way in,
 * EncodingOfText picks the encoding from the mark, the file name and the bytes, and a
 * PlaylistTextDecoder cuts the text and hands each line to a sink. On the way out, entries are
 * escaped, an encoding is chosen and EncodedText joins the lines. EncodingFor tests the text to be
 * written against the rules used for reading, so the two sides have to change together.
 */
#include "playlist_text.h"

#include "sys/ansi_text.h"

#include <cstring>

namespace playlist {

namespace {
constexpr std::size_t kMarkLength = 3;
constexpr char kCtrlZ = 26;
} // namespace

// What is unfinished stays in the members between calls, so a piece may end anywhere, even inside
// the mark or between a carriage return and its line feed.
void PlaylistTextDecoder::Feed(const char* bytes, std::size_t count, const LineSink& sink) {
    std::size_t i = 0;
    // The byte-order mark may come split over pieces: hold the first bytes
    // back until they show whether it is there.
    while (!m_headKnown && i < count) {
        m_head += bytes[i++];
        // Only the bytes held so far are compared: EF alone still matches, while EF followed by 41
        // fails at the second byte, and both are then replayed as text.
        if (std::memcmp(m_head.data(), kUtf8ByteOrderMark, m_head.size()) != 0) {
            m_headKnown = true;
            // With m_headKnown already set, the nested call goes straight to the line loop and
            // cannot hold these bytes back again.
            const std::string head = std::move(m_head);
            m_head.clear();
            Feed(head.data(), head.size(), sink);
        } else if (m_head.size() == kMarkLength) {
            m_headKnown = true;
            m_utf8 = true;
            m_head.clear();
        }
    }
    for (; i < count && !m_ended; ++i) {
        const char c = bytes[i];
        const bool afterCr = m_afterCarriageReturn;
        // The flag lasts for one byte only: "a\r\n\nb" gives "a", an empty line and "b", because
        // just the first line feed belongs to the carriage return.
        m_afterCarriageReturn = false;
        if (c == kCtrlZ || (c == '\0' && m_nul == NulByte::EndsText)) {
            m_ended = true;
        } else if (c == '\r') {
            EndLine(sink);
            m_afterCarriageReturn = true;
        } else if (c == '\n') {
            if (!afterCr) EndLine(sink);
        } else {
            m_line += c;
        }
    }
}

void PlaylistTextDecoder::Finish(const LineSink& sink) {
    if (!m_headKnown) {
        // A file shorter than the mark: what there is, is text.
        m_headKnown = true;
        const std::string head = std::move(m_head);
        m_head.clear();
        Feed(head.data(), head.size(), sink);
    }
    // Text that ends in a line end leaves nothing here and gains no blank line. A line cut short
    // by Ctrl-Z is still handed over.
    if (!m_line.empty()) EndLine(sink);
    m_ended = true;
}

void PlaylistTextDecoder::EndLine(const LineSink& sink) {
    // Conversion waits for the whole line, so an ANSI character of several bytes that was split
    // between two pieces is converted in one go.
    const std::string line = m_utf8 ? std::move(m_line) : sys::FromAnsiCodePage(m_line);
    m_line.clear();
    sink(line);
}

namespace {

// Whether the bytes are valid UTF-8 (shortest forms, no surrogates, nothing
// beyond U+10FFFF) with at least one sequence of more than one byte.
bool IsUtf8BeyondAscii(const std::string& bytes) {
    bool beyond = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        // The lead byte narrows the range of the second byte only: E0 and F0 raise its lower bound
        // to shut out overlong forms, ED lowers the upper bound to shut out surrogates, and F4
        // lowers it to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes makes the whole text count as not UTF-8.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        beyond = true;
        i += length;
    }
    return beyond;
}

bool EndsWithM3u8(const std::string& fileName) {
    static constexpr char kExtension[] = ".m3u8";
    constexpr std::size_t n = sizeof kExtension - 1;
    // Without this test the subtraction below would wrap around for a short name.
    if (fileName.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = fileName[fileName.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

std::vector<std::string> LinesOf(const std::string& bytes, PlaylistEncoding encoding) {
    std::vector<std::string> lines;
    const auto take = [&lines](const std::string& line) { lines.push_back(line); };
    // Utf8 needs no special care here: the decoder starts as for ANSI and switches when it meets
    // the mark.
    PlaylistTextDecoder decoder(NulByte::EndsText, encoding);
    decoder.Feed(bytes.data(), bytes.size(), take);
    decoder.Finish(take);
    return lines;
}

} // namespace

PlaylistEncoding EncodingOfText(const std::string& bytes, const std::string& fileName) {
    // The mark is tested before the name, so a marked *.m3u8 file is reported as Utf8.
    if (bytes.starts_with(kUtf8ByteOrderMark)) return PlaylistEncoding::Utf8;
    if (EndsWithM3u8(fileName) || IsUtf8BeyondAscii(bytes))
        return PlaylistEncoding::Utf8WithoutMark;
    return PlaylistEncoding::Ansi;
}

std::vector<std::string> PlaylistTextLines(const std::string& bytes) {
    return LinesOf(bytes, PlaylistEncoding::Ansi);
}

std::vector<std::string> PlaylistTextLines(const std::string& bytes, const std::string& fileName) {
    return LinesOf(bytes, EncodingOfText(bytes, fileName));
}

PlaylistEncoding EncodingFor(const std::vector<std::string>& lines, PlaylistEncoding readIn) {
    if (readIn != PlaylistEncoding::Ansi) return readIn;
    for (const std::string& line : lines)
        if (!sys::ToAnsiCodePage(line)) return PlaylistEncoding::Utf8;
    // A first line whose ANSI bytes begin like the byte-order mark would
    // read back as a UTF-8 file; after a real mark it stays itself.
    if (!lines.empty() && sys::ToAnsiCodePage(lines.front())->starts_with(kUtf8ByteOrderMark))
        return PlaylistEncoding::Utf8;
    // So would ANSI bytes that happen to form UTF-8 beyond ASCII.
    std::string ansi;
    // The dereference relies on the first loop, which has returned already if a line has no ANSI
    // form. The line ends match those EncodedText writes, so the test sees the bytes the file
    // would hold.
    for (const std::string& line : lines)
        ansi += *sys::ToAnsiCodePage(line) + "\r\n";
    if (IsUtf8BeyondAscii(ansi)) return PlaylistEncoding::Utf8;
    return PlaylistEncoding::Ansi;
}

std::string EscapedEntry(const std::string& entry) {
    // For example, "#1.mp3" is written as ".\#1.mp3".
    return IsDirectiveLine(entry) ? ".\\" + entry : entry;
}

std::string EncodedText(const std::vector<std::string>& lines, PlaylistEncoding encoding) {
    std::string text = encoding == PlaylistEncoding::Utf8 ? kUtf8ByteOrderMark : "";
    for (const std::string& line : lines) {
        // A line without an ANSI form goes out in its UTF-8 bytes. EncodingFor does not choose
        // ANSI for such lines, so this matters only to a caller that picks the encoding itself.
        text +=
            encoding == PlaylistEncoding::Ansi ? sys::ToAnsiCodePage(line).value_or(line) : line;
        text += "\r\n";
    }
    return text;
}

std::string PlaylistText(const std::vector<std::string>& lines, const std::string& fileName,
                         PlaylistEncoding readIn) {
    // The file name outranks the encoding the list was read in: a list read with a mark loses it
    // when written as *.m3u8.
    const PlaylistEncoding encoding =
        EndsWithM3u8(fileName) ? PlaylistEncoding::Utf8WithoutMark : EncodingFor(lines, readIn);
    return EncodedText(lines, encoding);
}

std::string EntriesText(const std::vector<std::string>& entries, const std::string& fileName) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const std::string& entry : entries)
        lines.push_back(EscapedEntry(entry));
    return PlaylistText(lines, fileName, PlaylistEncoding::Ansi);
}

bool IsDirectiveLine(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

} // namespace playlist
