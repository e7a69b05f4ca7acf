#pragma once

#include "audio_source.h"
#include "byte_stream.h"

#include <memory>

struct mpg123_handle_struct;

namespace decoder {

// MPEG audio (1, 2, 2.5; Layers I to III) decoded by libmpg123 from a byte stream,
// with ID3 tags and leading junk skipped and encoder delay and padding trimmed.
// The length is exact: taken from a Xing/Info/VBRI frame count, else from a scan
// of a seekable stream, else estimated from the size.
class MpegSource final : public AudioSource {
public:
    // Null when nothing decodable is found. Call mpg123_init once before.
    static std::unique_ptr<MpegSource> Open(std::unique_ptr<ByteStream> stream);
    ~MpegSource() override;

    const AudioFormat& Format() const override { return m_format; }
    const StreamInfo& Info() const override { return m_info; }
    bool Seekable() const override { return m_stream->Seekable(); }
    ReadResult Read(std::int16_t* out, std::size_t maxFrames) override;
    bool SeekFrame(std::int64_t frame) override;
    std::int64_t Tell() const override;

private:
    explicit MpegSource(std::unique_ptr<ByteStream> stream) : m_stream(std::move(stream)) {}
    bool Start();
    void Describe();
    bool SkipFrames(std::int64_t count);
    bool OwnFormat();
    bool BackToOwnFormat();

    std::unique_ptr<ByteStream> m_stream;
    mpg123_handle_struct* m_handle = nullptr;
    AudioFormat m_format;
    StreamInfo m_info;
    bool m_formatNews = false; // libmpg123 announced a new format with the last read
};

} // namespace decoder
