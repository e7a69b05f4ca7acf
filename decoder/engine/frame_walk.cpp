#include "frame_walk.h"

#include "mpeg_header.h"

#include <cstring>
#include <memory>

namespace decoder {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kMaxIndex = 4096;
constexpr std::size_t kResyncLimit = 64 * 1024;

// A window over the stream, refilled in large blocks.
class BlockReader {
public:
    BlockReader(ByteStream& stream, std::int64_t at)
        : m_stream(stream), m_buffer(std::make_unique_for_overwrite<std::uint8_t[]>(kCapacity)),
          m_base(at) {}
    // Makes n bytes from the current offset available; false at the end.
    bool Ensure(std::size_t n) {
        while (m_end - m_pos < n) {
            if (m_eof) return false;
            if (m_pos > 0) {
                std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
                m_base += static_cast<std::int64_t>(m_pos);
                m_end -= m_pos;
                m_pos = 0;
            }
            const std::int64_t got = m_stream.Read(m_buffer.get() + m_end, kCapacity - m_end);
            if (got <= 0)
                m_eof = true;
            else
                m_end += static_cast<std::size_t>(got);
        }
        return true;
    }
    const std::uint8_t* Data() const { return m_buffer.get() + m_pos; }
    std::int64_t Offset() const { return m_base + static_cast<std::int64_t>(m_pos); }
    void Skip(std::size_t n) { m_pos += n; } // after Ensure(n)

private:
    ByteStream& m_stream;
    static constexpr std::size_t kCapacity = kBlock * 2;
    std::unique_ptr<std::uint8_t[]> m_buffer; // only the filled part is read
    std::int64_t m_base;
    std::size_t m_pos = 0, m_end = 0;
    bool m_eof = false;
};

// A frame of the stream's format starts here, and so does another right after
// it, or the stream ends with it.
bool FrameAt(BlockReader& r, std::size_t at, const MpegHeader& format, MpegHeader& h) {
    if (!r.Ensure(at + 4) || !ParseMpegHeader(r.Data() + at, h) || !h.SameFormat(format) ||
        h.length == 0)
        return false;
    MpegHeader next;
    if (!r.Ensure(at + h.length + 4)) return r.Ensure(at + h.length);
    return ParseMpegHeader(r.Data() + at + h.length, next) && next.SameFormat(format);
}

void AddToIndex(FrameWalk& walk, std::int64_t offset) {
    if (walk.frames % walk.step != 0) return;
    if (walk.index.size() == kMaxIndex) {
        // Keep every other entry: the index covers twice as many frames per entry.
        for (std::size_t i = 0; i < kMaxIndex / 2; ++i)
            walk.index[i] = walk.index[i * 2];
        walk.index.resize(kMaxIndex / 2);
        walk.step *= 2;
        if (walk.frames % walk.step != 0) return;
    }
    walk.index.push_back(offset);
}

} // namespace

bool WalkFrames(ByteStream& stream, std::int64_t firstFrame, FrameWalk& walk) {
    const std::int64_t keep = stream.Seek(0, 1);
    if (keep < 0 || stream.Seek(firstFrame, 0) != firstFrame) return false;
    BlockReader r(stream, firstFrame);
    MpegHeader format;
    bool ok = r.Ensure(4) && ParseMpegHeader(r.Data(), format) && format.length > 0;
    walk = FrameWalk{};
    while (ok) {
        MpegHeader h;
        if (r.Ensure(4) && ParseMpegHeader(r.Data(), h) && h.SameFormat(format) && h.length > 0) {
            if (!r.Ensure(h.length)) break; // a frame cut off by the end of the stream
            AddToIndex(walk, r.Offset());
            ++walk.frames;
            walk.samples += h.samples;
            r.Skip(h.length);
            continue;
        }
        // Damage or the end: look for the next frame of the stream's format.
        std::size_t at = 1;
        while (at < kResyncLimit && !FrameAt(r, at, format, h) && r.Ensure(at + 4))
            ++at;
        if (at >= kResyncLimit || !r.Ensure(at + 4)) break;
        r.Skip(at);
    }
    stream.Seek(keep, 0);
    return ok;
}

} // namespace decoder
