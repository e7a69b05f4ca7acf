#pragma once

#include "audio_source.h"
#include "byte_stream.h"

#include <memory>

namespace decoder {

// What the RIFF WAVE header of a stream says, when it has one.
struct WaveHeader {
    std::uint16_t formatTag = 0; // 1 PCM, 0x50 and 0x55 MPEG audio
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::int64_t dataOffset = 0;
    std::int64_t dataSize = 0;
};

// Reads the RIFF WAVE header from the start of the stream, leaving the stream
// where it was. False when the stream is not a RIFF WAVE file.
bool ReadWaveHeader(ByteStream& stream, WaveHeader& header);

// Integer PCM in a RIFF WAVE file (8, 16, 24 or 32 bits, one or two channels),
// converted to 16 bits.
class WavePcmSource final : public AudioSource {
public:
    // Null when the header describes no PCM this class plays.
    static std::unique_ptr<WavePcmSource> Open(std::unique_ptr<ByteStream> stream,
                                               const WaveHeader& header);

    const AudioFormat& Format() const override { return m_format; }
    const StreamInfo& Info() const override { return m_info; }
    bool Seekable() const override { return m_stream->Seekable(); }
    ReadResult Read(std::int16_t* out, std::size_t maxFrames) override;
    bool SeekFrame(std::int64_t frame) override;
    std::int64_t Tell() const override { return m_frame; }

private:
    WavePcmSource(std::unique_ptr<ByteStream> stream, const WaveHeader& header);
    std::unique_ptr<ByteStream> m_stream;
    WaveHeader m_header;
    std::size_t m_blockAlign;
    std::int64_t m_frames;
    std::int64_t m_frame = 0;
    AudioFormat m_format;
    StreamInfo m_info;
};

} // namespace decoder
