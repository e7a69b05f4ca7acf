#pragma once

#include "sink.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace decoder {

// Writes 16-bit PCM to a RIFF WAVE file as fast as it comes. The header's sizes
// are made right when the sink is closed.
class PcmFileSink final : public Sink {
public:
    // Null when the file cannot be created (on Windows the name is in the ANSI code page).
    static std::unique_ptr<PcmFileSink> Create(const std::string& name, const AudioFormat& format);
    ~PcmFileSink() override;

    void Write(const std::int16_t* frames, std::size_t count) override;
    void Drain() override { std::fflush(m_file); }
    void Wake() override {}
    void Pause() override {}
    void Resume() override {}
    void Reset() override { m_played = 0; }
    std::int64_t PlayedFrames() override { return m_played; }
    void Close() override;

private:
    PcmFileSink(std::FILE* file, const AudioFormat& format) : m_file(file), m_format(format) {}
    void WriteHeader(std::uint32_t dataBytes);

    std::FILE* m_file;
    AudioFormat m_format;
    std::uint64_t m_dataBytes = 0;
    std::atomic<std::int64_t> m_played{0};
};

} // namespace decoder
