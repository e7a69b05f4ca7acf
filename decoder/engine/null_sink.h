#pragma once
#include "sink.h"
#include <atomic>

namespace decoder {

// Takes everything at once and keeps only the count.
class NullSink final : public Sink {
public:
    void Write(const int16_t*, size_t count) override { m_played += int64_t(count); }
    void Drain() override {}
    void Wake() override {}
    void Pause() override {}
    void Resume() override {}
    void Reset() override { m_played = 0; }
    int64_t PlayedFrames() override { return m_played; }
    void Close() override {}

private:
    std::atomic<int64_t> m_played{0};
};

} // namespace decoder
