#include "waveout_sink.h"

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
    // About 0.75 s queued at 44.1 kHz in few buffers: each one given back
    // wakes the playback thread, and under Wine a wake costs about as much
    // as decoding the buffer.
    static constexpr int kBuffers = 4;
    static constexpr std::size_t kBufferFrames = 8192;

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
        m_doneEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        m_wakeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!m_doneEvent || !m_wakeEvent) return false;
        if (waveOutOpen(&m_out, UINT(device), &wfx, DWORD_PTR(m_doneEvent), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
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
            waveOutPrepareHeader(m_out, &h, sizeof h);
            h.dwFlags |= WHDR_DONE; // free until written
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
    void Drain() override {
        if (m_fill > 0) Submit();
        for (WAVEHDR& h : m_headers)
            if (!WaitFree(h)) return;
        m_drainedAt = GetTickCount64();
    }

    void Wake() override { SetEvent(m_wakeEvent); }
    void Pause() override {
        m_paused = true;
        waveOutPause(m_out);
    }
    void Resume() override {
        m_paused = false;
        waveOutRestart(m_out);
    }

    void Reset() override {
        waveOutReset(m_out);
        if (m_paused) waveOutPause(m_out);
        m_fill = 0;
        m_written = 0;
        m_base = 0;
        m_drainedAt = 0;
        ResetEvent(m_wakeEvent);
    }

    std::int64_t PlayedFrames() override {
        return std::max<std::int64_t>(DevicePosition() - m_base, 0);
    }

    bool Reusable() const override { return true; }

    // The device's count may also have run on through the silence after the
    // last run; the new count starts where both have got to.
    void Rebase() override {
        m_base = std::max<std::int64_t>(DevicePosition(), m_written);
        ResetEvent(m_wakeEvent);
    }

    void Close() override {
        if (m_out) {
            WaveOutClosing(m_out);
            if (Idle()) {
                // The last samples given back may still be on their way to
                // the speaker (a sound server holds a little); closing drops
                // them, so a device that has just played out waits for them.
                const ULONGLONG since = GetTickCount64() - m_drainedAt;
                if (m_drainedAt != 0 && since < kTailMs) Sleep(DWORD(kTailMs - since));
            } else {
                waveOutReset(m_out);
            }
            for (WAVEHDR& h : m_headers)
                waveOutUnprepareHeader(m_out, &h, sizeof h);
            waveOutClose(m_out);
            m_out = nullptr;
        }
        if (m_doneEvent) CloseHandle(m_doneEvent);
        if (m_wakeEvent) CloseHandle(m_wakeEvent);
        m_doneEvent = m_wakeEvent = nullptr;
    }

private:
    // Time the output after the device may still take to play what it gave back.
    static constexpr ULONGLONG kTailMs = 150;

    std::int64_t DevicePosition() {
        MMTIME t{};
        t.wType = TIME_SAMPLES;
        if (!m_out || waveOutGetPosition(m_out, &t, sizeof t) != MMSYSERR_NOERROR) return 0;
        if (t.wType == TIME_SAMPLES) return t.u.sample;
        if (t.wType == TIME_BYTES) return t.u.cb / m_blockAlign;
        return 0;
    }

    // Nothing is queued or waiting to be written.
    bool Idle() {
        if (m_fill > 0) return false;
        for (WAVEHDR& h : m_headers)
            if (!(reinterpret_cast<volatile DWORD&>(h.dwFlags) & WHDR_DONE)) return false;
        return true;
    }

    // Waits until the device has given the buffer back; false after Wake.
    bool WaitFree(WAVEHDR& h) {
        HANDLE events[2] = {m_wakeEvent, m_doneEvent};
        // The device thread sets WHDR_DONE behind our back.
        while (!(reinterpret_cast<volatile DWORD&>(h.dwFlags) & WHDR_DONE)) {
            if (WaitForMultipleObjects(2, events, FALSE, 1000) == WAIT_OBJECT_0) return false;
        }
        return WaitForSingleObject(m_wakeEvent, 0) != WAIT_OBJECT_0;
    }

    void Submit() {
        WAVEHDR& h = m_headers[m_current];
        h.dwBufferLength = DWORD(m_fill * m_blockAlign);
        h.dwFlags &= ~DWORD(WHDR_DONE);
        waveOutWrite(m_out, &h, sizeof h);
        m_written += std::int64_t(m_fill);
        m_fill = 0;
        m_current = (m_current + 1) % kBuffers;
    }

    HWAVEOUT m_out = nullptr;
    HANDLE m_doneEvent = nullptr;
    HANDLE m_wakeEvent = nullptr;
    WAVEHDR m_headers[kBuffers]{};
    std::vector<std::int16_t> m_memory;
    std::size_t m_channels = 2;
    std::size_t m_blockAlign = 4;
    std::size_t m_fill = 0;
    int m_current = 0;
    std::atomic<bool> m_paused{false};
    std::atomic<std::int64_t> m_written{0}; // frames given to the device since the last Reset
    std::atomic<std::int64_t> m_base{0};    // device position where this run's count begins
    ULONGLONG m_drainedAt = 0;              // when the device last played out; 0 after a cut
};

std::unique_ptr<Sink> OpenWaveOutSink(std::uint32_t device, const AudioFormat& format) {
    auto sink = std::make_unique<WaveOutSink>();
    if (!sink->Start(device, format)) return nullptr;
    return sink;
}

} // namespace decoder
