#include "waveout_sink.h"

#include "sound_system.h"
#include "wave_volume.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mmsystem.h>
#include <vector>

namespace decoder {

class WaveOutSink final : public Sink {
public:
    // About 0.75 s queued at 44.1 kHz in two buffers: each one given back
    // wakes the playback thread, and under Wine a wake costs about as much
    // as decoding the buffer. The one still playing, 0.37 s, is the time
    // the thread has to decode and give back the other. Pause, stop and
    // seek act on the device at once, whatever is queued.
    static constexpr int kBuffers = 2;
    static constexpr std::size_t kBufferFrames = 16384;

    ~WaveOutSink() override { Close(); }

    bool Start(std::uint32_t device, const AudioFormat& format) {
        m_channels = static_cast<std::size_t>(format.channels);
        WAVEFORMATEX wfx{};
        wfx.wFormatTag = WAVE_FORMAT_PCM;
        wfx.nChannels = WORD(format.channels);
        wfx.nSamplesPerSec = DWORD(format.rate);
        wfx.wBitsPerSample = 16;
        wfx.nBlockAlign = WORD(format.channels * 2);
        wfx.nAvgBytesPerSec = wfx.nSamplesPerSec * wfx.nBlockAlign;
        m_blockAlign = wfx.nBlockAlign;
        m_rate = format.rate;
        m_doneEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        m_wakeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!m_doneEvent || !m_wakeEvent) return false;
        if (Wave().waveOutOpen(&m_out, UINT(device), &wfx, DWORD_PTR(m_doneEvent), 0,
                               CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            m_out = nullptr;
            return false;
        }
        WaveOutOpened(m_out);
        m_memory.resize(kBuffers * kBufferFrames * m_channels);
        for (int i = 0; i < kBuffers; ++i) {
            WAVEHDR& h = m_headers[i];
            h = WAVEHDR{};
            h.lpData = reinterpret_cast<LPSTR>(&m_memory[i * kBufferFrames * m_channels]);
            h.dwBufferLength = DWORD(kBufferFrames * m_blockAlign);
            Wave().waveOutPrepareHeader(m_out, &h, sizeof h);
            h.dwFlags |= WHDR_DONE; // free until written
        }
        m_fillerFrames = std::max<std::size_t>(std::size_t(format.rate) * kFillerMs / 1000, 1);
        m_silence.assign(kFillers * m_fillerFrames * m_channels, 0);
        for (int i = 0; i < kFillers; ++i) {
            WAVEHDR& h = m_fillers[i];
            h = WAVEHDR{};
            h.lpData = reinterpret_cast<LPSTR>(&m_silence[i * m_fillerFrames * m_channels]);
            h.dwBufferLength = DWORD(m_fillerFrames * m_blockAlign);
            Wave().waveOutPrepareHeader(m_out, &h, sizeof h);
            h.dwFlags |= WHDR_DONE;
        }
        return true;
    }

    void Write(const std::int16_t* frames, std::size_t count) override {
        while (count > 0) {
            WAVEHDR& h = m_headers[m_current];
            if (m_fill == 0 && !WaitFree(h)) return;
            const std::size_t take = std::min(count, kBufferFrames - m_fill);
            std::memcpy(h.lpData + m_fill * m_blockAlign, frames, take * m_blockAlign);
            m_fill += take;
            frames += take * m_channels;
            count -= take;
            if (m_fill == kBufferFrames) Submit();
        }
    }

    // Every buffer given back means every sample counted as played by the
    // device (winmm gives a buffer back when its position has passed it).
    // Silence is queued behind the last samples first, so that the device
    // keeps running when they are done.
    void Drain() override {
        if (m_fill > 0) Submit();
        m_realEnd = m_written;
        m_feeding = true;
        Feed();
        for (WAVEHDR& h : m_headers)
            if (!WaitFree(h)) return;
        m_drainedAt = GetTickCount64();
    }

    void KeepFed() override {
        if (m_feeding) Feed();
    }

    void Wake() override {
        m_woken = true;
        SetEvent(m_wakeEvent);
    }
    void Pause() override {
        m_paused = true;
        Wave().waveOutPause(m_out);
    }
    void Resume() override {
        m_paused = false;
        Wave().waveOutRestart(m_out);
    }

    void Reset() override {
        Wave().waveOutReset(m_out);
        m_feeding = false;
        if (m_paused) Wave().waveOutPause(m_out);
        m_fill = 0;
        m_written = 0;
        m_realEnd = 0;
        m_base = 0;
        m_drainedAt = 0;
        ClearWake();
    }

    std::int64_t PlayedFrames() override {
        return std::max<std::int64_t>(DevicePosition() - m_base, 0);
    }

    bool Reusable() const override { return true; }

    // The device's count may also have run on through the silence after the
    // last run; the new count starts where both have got to, behind the
    // silence queued until the run's first samples come.
    void Rebase() override {
        KeepFed();
        m_base = std::max<std::int64_t>(DevicePosition(), m_written);
        ClearWake();
    }

    void Close() override {
        if (m_out) {
            WaveOutClosing(m_out);
            if (Idle() && m_feeding && m_drainedAt != 0) {
                // The last samples given back may still be on their way to
                // the speaker (a sound server holds some beyond the device's
                // count); closing drops them, so a device that has just
                // played out goes on playing silence a moment first.
                while (GetTickCount64() - m_drainedAt < kTailMs) {
                    Feed();
                    Sleep(kFeedEveryMs);
                }
            }
            // Drops what is left queued: silence, or the rest of a cut run.
            Wave().waveOutReset(m_out);
            for (WAVEHDR& h : m_headers)
                Wave().waveOutUnprepareHeader(m_out, &h, sizeof h);
            for (WAVEHDR& h : m_fillers)
                Wave().waveOutUnprepareHeader(m_out, &h, sizeof h);
            Wave().waveOutClose(m_out);
            m_out = nullptr;
        }
        if (m_doneEvent) CloseHandle(m_doneEvent);
        if (m_wakeEvent) CloseHandle(m_wakeEvent);
        m_doneEvent = m_wakeEvent = nullptr;
    }

private:
    // Time the output after the device may still take to play what it gave back.
    static constexpr ULONGLONG kTailMs = 150;
    // Silence behind a played-out device: kFillers buffers of kFillerMs, of
    // which enough are queued to keep kAheadMs ahead of the device's count.
    // More than one of the system's 10 ms periods, so that a device fed
    // every few milliseconds never runs dry; little, as every millisecond of
    // it comes before the next run's first sample.
    static constexpr int kFillers = 4;
    static constexpr std::size_t kFillerMs = 10;
    static constexpr std::int64_t kAheadMs = 20;
    static constexpr DWORD kFeedEveryMs = 3;

    std::int64_t DevicePosition() {
        MMTIME t{};
        t.wType = TIME_SAMPLES;
        if (!m_out || Wave().waveOutGetPosition(m_out, &t, sizeof t) != MMSYSERR_NOERROR) return 0;
        if (t.wType == TIME_SAMPLES) return t.u.sample;
        if (t.wType == TIME_BYTES) return t.u.cb / m_blockAlign;
        return 0;
    }

    // Nothing but silence is queued or waiting to be written.
    bool Idle() {
        if (m_fill > 0) return false;
        for (WAVEHDR& h : m_headers)
            if (!(reinterpret_cast<volatile DWORD&>(h.dwFlags) & WHDR_DONE)) return false;
        return true;
    }

    // Queues silence until kAheadMs of it lie beyond the device's count and
    // the last samples.
    void Feed() {
        const std::int64_t ahead = std::int64_t(m_rate) * kAheadMs / 1000;
        while (m_written - std::max(DevicePosition(), m_realEnd) < ahead) {
            WAVEHDR& h = m_fillers[m_nextFiller];
            if (!(reinterpret_cast<volatile DWORD&>(h.dwFlags) & WHDR_DONE)) return;
            h.dwFlags &= ~DWORD(WHDR_DONE);
            Wave().waveOutWrite(m_out, &h, sizeof h);
            m_written += std::int64_t(m_fillerFrames);
            m_nextFiller = (m_nextFiller + 1) % kFillers;
        }
    }

    // Waits until the device has given the buffer back; false after Wake.
    // The wake is read from its flag: under Wine every look at an event is
    // a round trip to the server, and one that finds it unset also yields.
    bool WaitFree(WAVEHDR& h) {
        HANDLE events[2] = {m_wakeEvent, m_doneEvent};
        // The device thread sets WHDR_DONE behind our back.
        while (!(reinterpret_cast<volatile DWORD&>(h.dwFlags) & WHDR_DONE)) {
            if (m_woken || WaitForMultipleObjects(2, events, FALSE, 1000) == WAIT_OBJECT_0)
                return false;
        }
        return !m_woken;
    }

    void ClearWake() {
        m_woken = false;
        ResetEvent(m_wakeEvent);
    }

    void Submit() {
        WAVEHDR& h = m_headers[m_current];
        h.dwBufferLength = DWORD(m_fill * m_blockAlign);
        h.dwFlags &= ~DWORD(WHDR_DONE);
        Wave().waveOutWrite(m_out, &h, sizeof h);
        m_written += std::int64_t(m_fill);
        m_fill = 0;
        m_feeding = false;
        m_current = (m_current + 1) % kBuffers;
    }

    HWAVEOUT m_out = nullptr;
    HANDLE m_doneEvent = nullptr;
    HANDLE m_wakeEvent = nullptr;
    WAVEHDR m_headers[kBuffers]{};
    WAVEHDR m_fillers[kFillers]{};
    std::vector<std::int16_t> m_memory;
    std::vector<std::int16_t> m_silence;
    std::size_t m_fillerFrames = 0;
    int m_nextFiller = 0;
    int m_rate = 44100;
    std::size_t m_channels = 2;
    std::size_t m_blockAlign = 4;
    std::size_t m_fill = 0;
    int m_current = 0;
    std::atomic<bool> m_paused{false};
    // Set by Wake beside its event, cleared with it by Reset and Rebase.
    std::atomic<bool> m_woken{false};
    std::atomic<std::int64_t> m_written{0}; // frames given to the device since the last Reset
    std::atomic<std::int64_t> m_base{0};    // device position where this run's count begins
    ULONGLONG m_drainedAt = 0;              // when the device last played out; 0 after a cut
    // Played out and fed silence since (on the thread that holds the sink);
    // m_realEnd is m_written after the last samples.
    bool m_feeding = false;
    std::int64_t m_realEnd = 0;
};

std::unique_ptr<Sink> OpenWaveOutSink(std::uint32_t device, const AudioFormat& format) {
    auto sink = std::make_unique<WaveOutSink>();
    if (!sink->Start(device, format)) return nullptr;
    return sink;
}

} // namespace decoder
