#pragma once
#include "engine/pcm_file_sink.h"
#include "engine/player.h"
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// What a TestSink saw; outlives the sink, which the player owns.
struct SinkLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<int16_t>> segments{1}; // a new one after each Reset
    bool hold = false;                             // Write blocks while set, until Wake
    bool wake = false;
    int pauses = 0, resumes = 0;
    bool closed = false;
    size_t writes = 0;
    // Devices: a reusable sink stays open across runs, as the wave-out one does.
    bool reusable = false;
    int made = 0, resets = 0, rebases = 0, open = 0;
    int feeds = 0;            // KeepFed calls
    bool fedWhenDone = false; // a KeepFed after Close

    void SetHold(bool on) {
        std::lock_guard lock(mutex);
        hold = on;
        changed.notify_all();
    }
    // Waits until the sink has taken at least `count` writes.
    bool WaitWrites(size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return writes >= count; });
    }
    std::vector<int16_t> All() {
        std::lock_guard lock(mutex);
        std::vector<int16_t> all;
        for (auto& s : segments)
            all.insert(all.end(), s.begin(), s.end());
        return all;
    }
};

// A sink that keeps everything in memory and can hold the playback thread.
class TestSink final : public decoder::Sink {
public:
    TestSink(std::shared_ptr<SinkLog> log, int channels)
        : m_log(std::move(log)), m_channels(channels), m_reusable(m_log->reusable) {}
    ~TestSink() override {
        std::lock_guard lock(m_log->mutex);
        --m_log->open;
    }
    void Write(const int16_t* frames, size_t count) override {
        std::unique_lock lock(m_log->mutex);
        ++m_log->writes;
        m_log->changed.notify_all();
        // Like a device: nothing is taken while held or paused.
        m_log->changed.wait(lock, [&] { return (!m_log->hold && !m_paused) || m_log->wake; });
        if (m_log->wake) return;
        m_log->segments.back().insert(m_log->segments.back().end(), frames,
                                      frames + count * size_t(m_channels));
    }
    void Drain() override {}
    void Wake() override {
        std::lock_guard lock(m_log->mutex);
        m_log->wake = true;
        m_log->changed.notify_all();
    }
    void Pause() override {
        std::lock_guard lock(m_log->mutex);
        ++m_log->pauses;
        m_paused = true;
    }
    void Resume() override {
        std::lock_guard lock(m_log->mutex);
        ++m_log->resumes;
        m_paused = false;
        m_log->changed.notify_all();
    }
    void Reset() override {
        std::lock_guard lock(m_log->mutex);
        ++m_log->resets;
        m_log->wake = false;
        m_log->segments.emplace_back();
    }
    bool Reusable() const override { return m_reusable; }
    void Rebase() override {
        std::lock_guard lock(m_log->mutex);
        ++m_log->rebases;
        m_log->wake = false;
        m_log->segments.emplace_back();
    }
    int64_t PlayedFrames() override {
        std::lock_guard lock(m_log->mutex);
        return int64_t(m_log->segments.back().size() / size_t(m_channels));
    }
    void KeepFed() override {
        std::lock_guard lock(m_log->mutex);
        ++m_log->feeds;
        if (m_closed) m_log->fedWhenDone = true;
    }
    void Close() override {
        std::lock_guard lock(m_log->mutex);
        m_closed = true;
        m_log->closed = true;
        m_log->changed.notify_all();
    }

private:
    std::shared_ptr<SinkLog> m_log;
    int m_channels;
    bool m_reusable;
    bool m_paused = false;
    bool m_closed = false;
};

// Output as the library does it: PCM files for device 2, a TestSink for device 0.
inline decoder::SinkFactory TestSinks(std::shared_ptr<SinkLog> log) {
    return [log](const decoder::OutputSettings& out,
                 const decoder::AudioFormat& format) -> std::unique_ptr<decoder::Sink> {
        if (out.device == decoder::OutputDevice::PcmFile)
            return decoder::PcmFileSink::Create(out.fileName, format);
        {
            std::lock_guard lock(log->mutex);
            log->segments.assign(1, {});
            log->wake = false;
            log->closed = false;
            ++log->made;
            ++log->open;
        }
        return std::make_unique<TestSink>(log, format.channels);
    };
}

// Waits for the end-of-play byte, a few seconds at most.
inline bool WaitForEnd(const uint8_t& flag) {
    for (int i = 0; i < 2000; ++i) {
        if (std::atomic_ref<uint8_t>(const_cast<uint8_t&>(flag)).load()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
