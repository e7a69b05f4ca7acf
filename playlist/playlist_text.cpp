#include "playlist_text.h"

#include "sys/ansi_text.h"

#include <cstring>

namespace playlist {

namespace {
constexpr std::size_t kMarkLength = 3;
constexpr char kCtrlZ = 26;
} // namespace

void PlaylistTextDecoder::Feed(const char* bytes, std::size_t count, const LineSink& sink) {
    std::size_t i = 0;
    // The byte-order mark may come split over pieces: hold the first bytes
    // back until they show whether it is there.
    while (!m_headKnown && i < count) {
        m_head += bytes[i++];
        if (std::memcmp(m_head.data(), kUtf8ByteOrderMark, m_head.size()) != 0) {
            m_headKnown = true;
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
        m_afterCarriageReturn = false;
        if (c == kCtrlZ || c == '\0') {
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
    if (!m_line.empty()) EndLine(sink);
    m_ended = true;
}

void PlaylistTextDecoder::EndLine(const LineSink& sink) {
    const std::string line = m_utf8 ? std::move(m_line) : sys::FromAnsiCodePage(m_line);
    m_line.clear();
    sink(line);
}

std::vector<std::string> PlaylistTextLines(const std::string& bytes) {
    std::vector<std::string> lines;
    const auto take = [&lines](const std::string& line) { lines.push_back(line); };
    PlaylistTextDecoder decoder;
    decoder.Feed(bytes.data(), bytes.size(), take);
    decoder.Finish(take);
    return lines;
}

PlaylistEncoding EncodingFor(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        if (!sys::ToAnsiCodePage(entry)) return PlaylistEncoding::Utf8;
    // A first entry whose ANSI bytes begin like the byte-order mark would
    // read back as a UTF-8 file; after a real mark it stays itself.
    if (!entries.empty() && sys::ToAnsiCodePage(entries.front())->starts_with(kUtf8ByteOrderMark))
        return PlaylistEncoding::Utf8;
    return PlaylistEncoding::Ansi;
}

std::string EncodedLine(const std::string& entry, PlaylistEncoding encoding) {
    const std::string line = IsDirectiveLine(entry) ? ".\\" + entry : entry;
    if (encoding == PlaylistEncoding::Utf8) return line;
    return sys::ToAnsiCodePage(line).value_or(line);
}

std::string PlaylistText(const std::vector<std::string>& entries) {
    const PlaylistEncoding encoding = EncodingFor(entries);
    std::string text = encoding == PlaylistEncoding::Utf8 ? kUtf8ByteOrderMark : "";
    for (const std::string& entry : entries)
        text += EncodedLine(entry, encoding) + "\r\n";
    return text;
}

bool IsDirectiveLine(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

} // namespace playlist
