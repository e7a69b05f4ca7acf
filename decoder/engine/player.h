#pragma once

#include "audio_source.h"
#include "decoder_error.h"
#include "sink.h"
#include "stream_callbacks.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace decoder {

// The modes GetPlayerMode answers (mpegdll.h).
enum class PlayerMode : std::int32_t {
    Closed = MPEGDLL_CLOSED,
    Stopped = MPEGDLL_STOPPED,
    Ended = MPEGDLL_ENDED,
    Playing = MPEGDLL_PLAYING,
    Paused = MPEGDLL_PAUSED,
};

enum class OutputDevice : std::int32_t { WaveOut = MPEGDLL_WAVE_OUT, PcmFile = MPEGDLL_PCM_FILE };

struct OutputSettings {
    OutputDevice device = OutputDevice::WaveOut;
    std::string fileName;
    std::uint32_t waveDevice = 0;
};

// Makes the sink for one run of playback; null when the output cannot be opened.
using SinkFactory = std::function<std::unique_ptr<Sink>(const OutputSettings&, const AudioFormat&)>;
// Applies a Windows thread priority value to the calling thread.
using PriorityApplier = std::function<void(std::int32_t)>;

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
    DecoderError Play(std::int32_t startMs, std::int32_t endMs, std::uint8_t* endFlag);
    // Plays like Play, but on the calling thread and to the end before it
    // returns: the same range, positioning, reading and decoding into a sink
    // from the same factory, then the mode Ended and the end-of-play byte set.
    // No playback thread runs and nothing waits for the sink's pace; for
    // callers that want the output and not the timing (the fuzz target).
    DecoderError PlayToEnd(std::int32_t startMs, std::int32_t endMs, std::uint8_t* endFlag);
    // Plays the range of the last Play again from its start.
    DecoderError Restart();
    DecoderError Pause(bool resume);
    DecoderError Stop();
    DecoderError Seek(std::int32_t ms);
    // True when playback had ended; the mode then becomes Stopped.
    bool ResetPlayerMode(DecoderError& error);

    // Ends playback without waiting for the playback thread to exit: the
    // thread is told to stop and, once it has closed the sink and is done
    // with the source and the end-of-play byte, left to end by itself; a
    // device kept open after a run is left to the thread that closes it. For
    // a caller that cannot wait for a thread's end (one holding the loader's
    // lock). True when a thread was left so; its code must then stay loaded.
    bool LetGoOfPlayback();
    // Ends playback and closes the output before it returns, for a caller
    // that may wait for threads: the playback thread is joined and a device
    // kept open after a run is closed by its thread, waited for up to two
    // seconds. Then no thread of the player is inside the system's audio
    // code and the process may end at once. True when the closing took longer
    // and its thread was left; its code must then stay loaded.
    bool ClosePlayback();

    DecoderError SetPriority(std::int32_t priority);
    DecoderError SetOutputDevice(std::int32_t device, const char* fileName);
    DecoderError SetSndDevice(std::uint32_t device);

    PlayerMode Mode();
    // Stream facts; each answers WrongMode through error while no stream is open.
    StreamInfo Info(DecoderError& error);
    std::int32_t LengthMs(DecoderError& error);
    std::int32_t CurrentPosMs(DecoderError& error);

private:
    enum class Thread { Playback, Caller };
    std::pair<std::int64_t, std::int64_t> RangeOf(std::int32_t startMs, std::int32_t endMs) const;
    // Positions the source and opens the sink; with Thread::Playback the
    // playback thread then runs.
    DecoderError Start(std::int64_t startFrame, std::int64_t endFrame, Thread thread);
    void JoinThread();
    void Run();
    // Room for one chunk of decoded frames.
    using ChunkBuffer = std::unique_ptr<std::int16_t[]>;
    ChunkBuffer NewChunk() const;
    // Reads and decodes one chunk at pos into the sink; true when the range is
    // done (its end reached, the source ended or failed).
    bool DecodeChunk(std::int16_t* buffer, std::int64_t& pos);
    // Finishes the sink's run, sets Ended and the end-of-play byte; with
    // m_mutex held. A reusable sink stays open and keeps playing what it holds.
    void EndPlay(std::int64_t pos);
    // Keeps a reusable sink open for the next run, or lets the sink go; with
    // m_mutex held, on the playback thread at the end or after it has gone.
    void ParkSink();
    // A device kept open after its run, what it was opened for, and when.
    // Shared with the thread that closes it, which holds its own reference
    // and touches nothing else of the player, so that it can be let go.
    struct Parking {
        std::mutex mutex;
        std::condition_variable wake;
        std::unique_ptr<Sink> sink;
        OutputSettings output;
        AudioFormat format;
        std::chrono::steady_clock::time_point at;
        bool quit = false; // close what is parked at once, then end
        bool done = false; // the thread has closed what was parked and ends
    };
    // Closes a parked sink that no run has taken within kLinger: a device
    // left open would go on playing silence (and a file device grow). Until
    // then it keeps the sink fed (Sink::KeepFed) every few milliseconds.
    static void CloseUnusedDevices(std::shared_ptr<Parking> parking);
    // Tells the closing thread to close what is parked and end.
    void QuitParking();
    // QuitParking, then waits up to limit for the closing thread to be done;
    // whether it was.
    bool QuitParkingWithin(std::chrono::milliseconds limit);
    // The sink for the next run: the parked one when it fits the output and
    // the format, else a new one, opened before the parked one is let go.
    std::unique_ptr<Sink> SinkForRun();
    bool PositionSource(std::int64_t frame);
    std::int64_t FramesOf(std::int32_t ms) const;
    std::int32_t MsOf(std::int64_t frames) const;
    std::int64_t HeardFrame(); // with m_mutex held

    SinkFactory m_sinks;
    PriorityApplier m_applyPriority;
    OutputSettings m_output;
    std::atomic<std::int32_t> m_priority{0};
    std::atomic<std::uint32_t> m_priorityGeneration{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<AudioSource> m_source;
    std::unique_ptr<Sink> m_sink;
    std::shared_ptr<Parking> m_parking = std::make_shared<Parking>();
    std::thread m_closer; // runs CloseUnusedDevices from the first parking on
    std::thread m_thread;
    bool m_threadWorking = false; // the playback thread has work left
    bool m_letGo = false;         // it ends by itself and takes the sink along
    PlayerMode m_mode = PlayerMode::Closed;
    bool m_paused = false;
    bool m_stop = false;
    std::optional<std::int64_t> m_seekTo;
    bool m_played = false; // Play was called for this stream
    std::int64_t m_startFrame = 0;
    std::int64_t m_endFrame = 0;
    std::int64_t m_segmentStart = 0; // source frame where the sink's count began
    std::int64_t m_lastFrame = 0;    // position kept while not playing
    std::uint8_t* m_endFlag = nullptr;
};

} // namespace decoder
