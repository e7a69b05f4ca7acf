#pragma once
#include "audio_source.h"
#include "decoder_error.h"
#include "sink.h"
#include "stream_callbacks.h"
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace decoder {

// The modes GetPlayerMode answers.
enum class PlayerMode : int32_t {
    Closed = 0,  // no stream open
    Stopped = 1, // a stream is open and not playing (after Open, Stop or ResetPlayerMode)
    Ended = 2,   // playback reached its end; the end-of-play byte has been set
    Playing = 3,
    Paused = 4,
};

enum class OutputDevice : int32_t { WaveOut = 0, PcmFile = 2 };

struct OutputSettings {
    OutputDevice device = OutputDevice::WaveOut;
    std::string fileName;
    uint32_t waveDevice = 0;
};

// Makes the sink for one run of playback; null when the output cannot be opened.
using SinkFactory = std::function<std::unique_ptr<Sink>(const OutputSettings&, const AudioFormat&)>;
// Applies a Windows thread priority value to the calling thread.
using PriorityApplier = std::function<void(int32_t)>;

// One open stream and the thread that plays it. Every operation answers a
// DecoderError; an operation in a wrong state answers WrongMode and changes
// nothing. All operations are called from one thread (the caller's); the
// playback thread only decodes, writes to the sink, and at the end sets the
// end-of-play byte with an atomic store.
class Player {
public:
    Player(SinkFactory sinks, PriorityApplier priority);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Opening replaces a stream that is open. Code 3 when nothing can be decoded.
    DecoderError OpenFile(const std::string& name);
    DecoderError OpenStream(const StreamCallbacks& callbacks);
    DecoderError Open(std::unique_ptr<AudioSource> source);
    DecoderError Close();

    // Plays [startMs, endMs); an endMs not above startMs plays to the end.
    DecoderError Play(int32_t startMs, int32_t endMs, uint8_t* endFlag);
    // Plays the range of the last Play again from its start.
    DecoderError Restart();
    DecoderError Pause(bool resume);
    DecoderError Stop();
    DecoderError Seek(int32_t ms);
    // True when playback had ended; the mode then becomes Stopped.
    bool ResetPlayerMode(DecoderError& error);

    DecoderError SetPriority(int32_t priority);
    DecoderError SetOutputDevice(int32_t device, const char* fileName);
    DecoderError SetSndDevice(uint32_t device);

    PlayerMode Mode();
    // Stream facts; each answers WrongMode through error while no stream is open.
    StreamInfo Info(DecoderError& error);
    int32_t LengthMs(DecoderError& error);
    int32_t CurrentPosMs(DecoderError& error);

private:
    DecoderError Start(int64_t startFrame, int64_t endFrame);
    void JoinThread();
    void Run();
    bool PositionSource(int64_t frame);
    int64_t FramesOf(int32_t ms) const;
    int32_t MsOf(int64_t frames) const;
    int64_t HeardFrame(); // with m_mutex held

    SinkFactory m_sinks;
    PriorityApplier m_applyPriority;
    OutputSettings m_output;
    std::atomic<int32_t> m_priority{0};
    std::atomic<uint32_t> m_priorityGeneration{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<AudioSource> m_source;
    std::unique_ptr<Sink> m_sink;
    std::thread m_thread;
    PlayerMode m_mode = PlayerMode::Closed;
    bool m_paused = false;
    bool m_stop = false;
    std::optional<int64_t> m_seekTo;
    bool m_played = false; // Play was called for this stream
    int64_t m_startFrame = 0;
    int64_t m_endFrame = 0;
    int64_t m_segmentStart = 0; // source frame where the sink's count began
    int64_t m_lastFrame = 0;    // position kept while not playing
    uint8_t* m_endFlag = nullptr;
};

} // namespace decoder
