/*
 * Walks the chunks of a RIFF WAVE stream for its format and data range, then serves the PCM data
 * as 16-bit samples. ReadWaveHeader fills the WaveHeader that Open checks before it hands out a
 * source placed at the first sample. From then on Read and SeekFrame move the stream and m_frame
 * together, so nothing else may move the stream.
 */
#include "wave_pcm_source.h"

#include <cstring>

namespace decoder {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A short read and a negative error result both count as failure.
bool ReadExact(ByteStream& s, void* buffer, std::size_t size) {
    return s.Read(buffer, size) == static_cast<std::int64_t>(size);
}

// The walk ends at the data chunk, so a format chunk that comes after it is not seen and the
// result is false. The fields of h may be partly filled even then.
bool ParseChunks(ByteStream& s, WaveHeader& h) {
    std::uint8_t riff[12];
    if (!ReadExact(s, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    std::int64_t at = 12;
    bool haveFormat = false;
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::uint8_t head[8];
        if (!ReadExact(s, head, 8)) return false;
        const std::uint32_t size = Le32(head + 4);
        at += 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // 40 bytes reach past the sub-format at offset 24; a longer chunk is read only this
            // far.
            std::uint8_t fmt[40] = {};
            const std::size_t take = size < sizeof fmt ? size : sizeof fmt;
            if (size < 16 || !ReadExact(s, fmt, take)) return false;
            h.formatTag = Le16(fmt);
            h.channels = Le16(fmt + 2);
            h.rate = Le32(fmt + 4);
            h.bits = Le16(fmt + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
            if (h.formatTag == 0xFFFE && size >= 40) h.formatTag = Le16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            h.dataOffset = at;
            h.dataSize = size;
            return haveFormat;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6. The absolute seek also
        // skips what was left unread of a long format chunk.
        at += size + (size & 1);
        if (s.Seek(at, 0) != at) return false;
    }
    return false;
}

} // namespace

bool ReadWaveHeader(ByteStream& stream, WaveHeader& header) {
    if (!stream.Seekable()) return false;
    const std::int64_t keep = stream.Seek(0, 1);
    if (keep < 0 || stream.Seek(0, 0) != 0) return false;
    const bool found = ParseChunks(stream, header);
    // Put back whether or not a header was found, so that the caller can try the stream as another
    // format.
    stream.Seek(keep, 0);
    return found;
}

std::unique_ptr<WavePcmSource> WavePcmSource::Open(std::unique_ptr<ByteStream> stream,
                                                   const WaveHeader& header) {
    const bool bitsOk =
        header.bits == 8 || header.bits == 16 || header.bits == 24 || header.bits == 32;
    // These checks must precede the constructor, which divides by m_blockAlign: zero bits or
    // channels would make it 0. The limits also keep the bitrate within 32 bits, at most 384000 *
    // 2 * 32 = 24576000.
    if (header.formatTag != 1 || !bitsOk || header.channels < 1 || header.channels > 2 ||
        header.rate < 1000 || header.rate > 384000)
        return nullptr;
    std::unique_ptr<WavePcmSource> source(new WavePcmSource(std::move(stream), header));
    // Data without one whole frame is refused. Open owns the stream from the call on, so a null
    // result means it is gone.
    if (source->m_frames <= 0 || source->m_stream->Seek(header.dataOffset, 0) != header.dataOffset)
        return nullptr;
    return source;
}

WavePcmSource::WavePcmSource(std::unique_ptr<ByteStream> stream, const WaveHeader& header)
    : m_stream(std::move(stream)), m_header(header),
      m_blockAlign(static_cast<std::size_t>(header.bits / 8) * header.channels) {
    // A data chunk that claims more than the file holds ends with the file.
    std::int64_t available = m_stream->Size() - header.dataOffset;
    if (available > header.dataSize) available = header.dataSize;
    // Rounds down to whole frames: 1003 bytes of 16-bit stereo make 250. A data offset at or past
    // the end of the file gives 0, which Open refuses.
    m_frames = available > 0 ? available / static_cast<std::int64_t>(m_blockAlign) : 0;
    m_format.rate = static_cast<std::int32_t>(header.rate);
    m_format.channels = header.channels;
    m_info.frequency = m_format.rate;
    m_info.bitrate = static_cast<std::int32_t>(header.rate) * header.channels * header.bits;
    m_info.layer = 0;
    // The numbers of GetStereoMode: 3 single channel, 0 stereo.
    m_info.mode = header.channels == 1 ? 3 : 0;
    m_info.lengthFrames = m_frames;
}

ReadResult WavePcmSource::Read(std::int16_t* out, std::size_t maxFrames) {
    ReadResult result;
    std::int64_t left = m_frames - m_frame;
    std::size_t want =
        left < static_cast<std::int64_t>(maxFrames) ? static_cast<std::size_t>(left) : maxFrames;
    std::uint8_t raw[8192];
    // Only whole frames are asked for: 24-bit stereo takes 6 bytes a frame, so 1365 frames, 8190
    // of the 8192 bytes.
    const std::size_t perRead = sizeof raw / m_blockAlign;
    const std::size_t bytesPerSample = m_header.bits / 8;
    while (want > 0) {
        const std::size_t chunk = want < perRead ? want : perRead;
        const std::int64_t got = m_stream->Read(raw, chunk * m_blockAlign);
        // Frames converted by earlier rounds stay counted in result.frames and m_frame.
        if (got < 0) {
            result.status = ReadStatus::Error;
            return result;
        }
        // Bytes of an incomplete last frame are dropped.
        const std::size_t frames = static_cast<std::size_t>(got) / m_blockAlign;
        const std::size_t samples = frames * m_header.channels;
        for (std::size_t i = 0; i < samples; ++i) {
            // The top 16 bits of each sample; 8-bit PCM is unsigned.
            const std::uint8_t* p = raw + i * bytesPerSample;
            std::int16_t v;
            // 8-bit values 0, 128 and 255 become -32768, 0 and 32512; 24-bit samples drop their
            // lowest byte.
            if (bytesPerSample == 1)
                v = static_cast<std::int16_t>((p[0] - 128) * 256);
            else
                v = static_cast<std::int16_t>(p[bytesPerSample - 2] | p[bytesPerSample - 1] << 8);
            *out++ = v;
        }
        result.frames += frames;
        m_frame += static_cast<std::int64_t>(frames);
        want -= frames;
        if (frames < chunk) {
            m_frames = m_frame; // the file was shorter than its header said
            break;
        }
    }
    // End may come together with frames, so a caller must use result.frames before it acts on the
    // status.
    if (m_frame >= m_frames) result.status = ReadStatus::End;
    return result;
}

// A position past the end is clamped to it, and the next Read then answers End with no frames.
// m_frame changes only once the stream has moved.
bool WavePcmSource::SeekFrame(std::int64_t frame) {
    if (frame < 0) return false;
    if (frame > m_frames) frame = m_frames;
    const std::int64_t to = m_header.dataOffset + frame * static_cast<std::int64_t>(m_blockAlign);
    if (m_stream->Seek(to, 0) != to) return false;
    m_frame = frame;
    return true;
}

} // namespace decoder
