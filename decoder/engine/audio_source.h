#pragma once

#include <cstddef>
#include <cstdint>

namespace decoder {

// Decoded audio is always signed 16-bit, interleaved, native byte order.
struct AudioFormat {
    std::int32_t rate = 0;
    std::int32_t channels = 0;
};

// What the caller can ask about the open stream.
struct StreamInfo {
    std::int32_t frequency = 0;    // Hz
    std::int32_t bitrate = 0;      // bit/s: nominal for constant, average for variable bit rate
    std::int32_t layer = 0;        // 1 to 3 for MPEG audio, 0 for PCM
    std::int32_t mode = 0;         // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    std::int64_t lengthFrames = 0; // sample frames after gapless trimming; 0 when unknown
};

enum class ReadStatus {
    Ok,           // frames were read; more may follow
    End,          // the stream ended (frames may still hold the last ones)
    FormatChange, // the stream changed its format: play ends here
    Error,        // the stream can be read no further
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::size_t frames = 0;
};

// A decoder for one open stream. Used by one thread at a time.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual const AudioFormat& Format() const = 0;
    virtual const StreamInfo& Info() const = 0;
    virtual bool Seekable() const = 0;
    // Fills up to maxFrames frames.
    virtual ReadResult Read(std::int16_t* out, std::size_t maxFrames) = 0;
    // Moves to a frame; on a stream that cannot seek only the start (0) may work.
    virtual bool SeekFrame(std::int64_t frame) = 0;
    // The frame the next Read starts at.
    virtual std::int64_t Tell() const = 0;
};

} // namespace decoder
