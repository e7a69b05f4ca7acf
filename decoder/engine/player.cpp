/*
 * Plays one open source through a sink, on a playback thread or, in PlayToEnd, on the caller's
 * own. Start ends the earlier run, positions the source and gets a sink; Run then repeats
 * DecodeChunk and looks between chunks for a stop, a seek or a pause. m_mutex guards the mode and
 * these requests, and m_wake signals changes both ways. After a run a reusable sink goes to
 * Parking, where the next run can take it before a second thread closes it. Where both mutexes are
 * held, m_mutex is taken before the parking one.
 */
#include "player.h"

#include "callback_stream.h"
#include "file_stream.h"
#include "open_audio.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

namespace decoder {
namespace {

// RangeOf leaves this as the end when neither endMs nor a known length sets one, so the source
// itself ends the run.
constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t kChunkFrames = 4096;
// How long a device stays open after its run for the next one: the end of
// play is seen and the next entry of a list opened and started within it.
constexpr std::chrono::milliseconds kLinger{200};
// How long a player let go of waits for its kept device to be closed.
constexpr std::chrono::milliseconds kCloseGrace{500};
// How long a caller that may wait waits for a kept device to be closed.
constexpr std::chrono::milliseconds kCloseWait{2000};
// How often a kept device is fed while it waits (Sink::KeepFed).
constexpr std::chrono::milliseconds kFeedEvery{3};

bool IsRunning(PlayerMode mode) {
    return mode == PlayerMode::Playing || mode == PlayerMode::Paused;
}

} // namespace

Player::Player(SinkFactory sinks, PriorityApplier priority)
    : m_sinks(std::move(sinks)), m_applyPriority(std::move(priority)) {}

Player::~Player() {
    if (Mode() != PlayerMode::Closed) Close();
    QuitParking();
    if (m_closer.joinable()) m_closer.join();
}

void Player::QuitParking() {
    {
        std::lock_guard lock(m_parking->mutex);
        m_parking->quit = true;
    }
    m_parking->wake.notify_all();
}

DecoderError Player::OpenFile(const std::string& name) {
    // Closing first releases the old stream before the new one is opened; a failed open therefore
    // leaves the player Closed.
    if (Mode() != PlayerMode::Closed) Close();
    return Open(OpenAudio(FileStream::Open(name)));
}

DecoderError Player::OpenStream(const StreamCallbacks& callbacks) {
    if (Mode() != PlayerMode::Closed) Close();
    return Open(OpenAudio(CallbackStream::Open(callbacks)));
}

DecoderError Player::Open(std::unique_ptr<AudioSource> source) {
    if (Mode() != PlayerMode::Closed) Close();
    // A rate above 0 is a precondition of MsOf, which divides by it.
    if (!source || source->Format().rate <= 0) return DecoderError::InputStream;
    std::lock_guard lock(m_mutex);
    m_source = std::move(source);
    m_mode = PlayerMode::Stopped;
    m_played = false;
    m_lastFrame = 0;
    return DecoderError::None;
}

DecoderError Player::Close() {
    if (Mode() == PlayerMode::Closed) return DecoderError::WrongMode;
    JoinThread();
    std::lock_guard lock(m_mutex);
    // ParkSink reads the source's format, so it has to come before the source goes.
    ParkSink();
    m_source.reset();
    m_mode = PlayerMode::Closed;
    m_played = false;
    m_endFlag = nullptr;
    return DecoderError::None;
}

// Widened before multiplying: 60000 ms at 44100 Hz makes 2646000000 before the division, above the
// signed 32-bit range. Rounds down; a negative time counts as 0.
std::int64_t Player::FramesOf(std::int32_t ms) const {
    return ms <= 0 ? 0 : static_cast<std::int64_t>(ms) * m_source->Format().rate / 1000;
}

std::int32_t Player::MsOf(std::int64_t frames) const {
    const std::int64_t ms = frames * 1000 / m_source->Format().rate;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(ms, std::numeric_limits<std::int32_t>::max()));
}

DecoderError Player::Play(std::int32_t startMs, std::int32_t endMs, std::uint8_t* endFlag) {
    const PlayerMode mode = Mode();
    if (mode == PlayerMode::Closed || IsRunning(mode)) return DecoderError::WrongMode;
    const auto [start, end] = RangeOf(startMs, endMs);
    // Has to be set before Start: once the thread runs, it may reach EndPlay before Play gets any
    // further.
    m_endFlag = endFlag;
    const DecoderError error = Start(start, end, Thread::Playback);
    if (error == DecoderError::None) m_played = true;
    return error;
}

DecoderError Player::PlayToEnd(std::int32_t startMs, std::int32_t endMs, std::uint8_t* endFlag) {
    const PlayerMode mode = Mode();
    if (mode == PlayerMode::Closed || IsRunning(mode)) return DecoderError::WrongMode;
    const auto [start, end] = RangeOf(startMs, endMs);
    m_endFlag = endFlag;
    const DecoderError error = Start(start, end, Thread::Caller);
    if (error != DecoderError::None) return error;
    m_played = true;
    ChunkBuffer buffer = NewChunk();
    std::int64_t pos = start;
    while (!DecodeChunk(buffer.get(), pos)) {
    }
    m_sink->Drain();
    std::lock_guard lock(m_mutex);
    EndPlay(pos);
    return DecoderError::None;
}

// At 44100 Hz with a length of 441000 frames, 2000 to 5000 ms gives frames 88200 to 220500. With
// endMs at 2000 or less, the end begins as kNoEnd and is cut to 441000.
std::pair<std::int64_t, std::int64_t> Player::RangeOf(std::int32_t startMs,
                                                      std::int32_t endMs) const {
    const std::int64_t length = m_source->Info().lengthFrames;
    std::int64_t start = FramesOf(startMs);
    std::int64_t end = endMs > startMs ? FramesOf(endMs) : kNoEnd;
    if (length > 0) {
        start = std::min(start, length);
        end = std::min(end, length);
    }
    return {start, end};
}

DecoderError Player::Restart() {
    if (Mode() == PlayerMode::Closed || !m_played) return DecoderError::WrongMode;
    return Start(m_startFrame, m_endFrame, Thread::Playback);
}

// A failure leaves the player Stopped: the old run is already gone, and the mode turns to Playing
// only once both source and sink are ready.
DecoderError Player::Start(std::int64_t startFrame, std::int64_t endFrame, Thread thread) {
    JoinThread();
    {
        std::lock_guard lock(m_mutex);
        // Puts the last run's device where SinkForRun looks for it, so a restart with the same
        // output and format can take it back.
        ParkSink();
        m_mode = PlayerMode::Stopped;
    }
    // Done before the sink is fetched, so that a failed seek opens no device.
    if (!PositionSource(startFrame)) return DecoderError::InputStream;
    std::unique_ptr<Sink> sink = SinkForRun();
    if (!sink) return DecoderError::OutputBusy;
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
    m_startFrame = startFrame;
    m_endFrame = endFrame;
    m_segmentStart = startFrame;
    m_lastFrame = startFrame;
    m_stop = false;
    m_paused = false;
    m_seekTo.reset();
    m_mode = PlayerMode::Playing;
    if (thread == Thread::Playback) {
        // Set here and not in Run, so that LetGoOfPlayback cannot take a thread that has not begun
        // yet for one that is done.
        m_threadWorking = true;
        m_thread = std::thread(&Player::Run, this);
    }
    return DecoderError::None;
}

Player::ChunkBuffer Player::NewChunk() const {
    // Not cleared: the source writes what the sink is given.
    const std::size_t channels = static_cast<std::size_t>(m_source->Format().channels);
    return std::make_unique_for_overwrite<std::int16_t[]>(kChunkFrames * channels);
}

// Runs without m_mutex, because Write may block while the device is full and Pause, Seek and Stop
// must still get through.
bool Player::DecodeChunk(std::int16_t* buffer, std::int64_t& pos) {
    const std::int64_t want =
        std::min<std::int64_t>(static_cast<std::int64_t>(kChunkFrames), m_endFrame - pos);
    if (want <= 0) return true;
    const ReadResult r = m_source->Read(buffer, static_cast<std::size_t>(want));
    if (r.frames > 0) {
        m_sink->Write(buffer, r.frames);
        pos += static_cast<std::int64_t>(r.frames);
    }
    return r.status != ReadStatus::Ok;
}

void Player::EndPlay(std::int64_t pos) {
    if (m_sink->Reusable())
        ParkSink();
    else
        m_sink->Close();
    m_lastFrame = pos;
    m_mode = PlayerMode::Ended;
    // Stored with m_mutex still held, so whoever learns of Ended through Mode finds the byte
    // already set.
    if (m_endFlag) std::atomic_ref<std::uint8_t>(*m_endFlag).store(1);
}

void Player::ParkSink() {
    if (!m_sink) return;
    if (!m_sink->Reusable()) {
        m_sink.reset();
        return;
    }
    // A run cut while paused leaves the device paused; the next run starts it.
    if (m_paused) m_sink->Resume();
    // Declared outside the inner block, so that a device displaced here is destroyed after the
    // parking mutex is released.
    std::unique_ptr<Sink> replaced;
    {
        std::lock_guard lock(m_parking->mutex);
        replaced = std::move(m_parking->sink);
        m_parking->sink = std::move(m_sink);
        m_parking->output = m_output;
        m_parking->format = m_source->Format();
        m_parking->at = std::chrono::steady_clock::now();
    }
    m_parking->wake.notify_all();
    if (!m_closer.joinable()) m_closer = std::thread(&Player::CloseUnusedDevices, m_parking);
}

// A sink parked at 0 ms is fed about every 3 ms and closed at about 200 ms unless a run takes it.
// Setting quit skips the waiting, and the thread ends only once nothing is parked.
void Player::CloseUnusedDevices(std::shared_ptr<Parking> parking) {
    std::unique_lock lock(parking->mutex);
    for (;;) {
        if (!parking->sink) {
            if (parking->quit) {
                parking->done = true;
                parking->wake.notify_all();
                return;
            }
            parking->wake.wait(lock);
            continue;
        }
        if (!parking->quit) {
            const auto due = parking->at + kLinger;
            const auto now = std::chrono::steady_clock::now();
            // Wakes early when quit was set, the sink was taken, or another one was parked, which
            // shows as a changed due time; the loop then starts over with fresh values.
            if (parking->wake.wait_until(lock, std::min(due, now + kFeedEvery), [&] {
                    return parking->quit || !parking->sink || parking->at + kLinger != due;
                }))
                continue;
            if (std::chrono::steady_clock::now() < due) {
                parking->sink->KeepFed();
                continue;
            }
        }
        // Moved out and closed without the mutex, because closing may take long and SinkForRun or
        // ParkSink must not wait for it.
        std::unique_ptr<Sink> unused = std::move(parking->sink);
        lock.unlock();
        unused->Close();
        unused.reset();
        lock.lock();
    }
}

std::unique_ptr<Sink> Player::SinkForRun() {
    const AudioFormat& format = m_source->Format();
    std::unique_ptr<Sink> parked;
    bool fits = false;
    {
        std::lock_guard lock(m_parking->mutex);
        parked = std::move(m_parking->sink);
        const OutputSettings& was = m_parking->output;
        fits = parked && was.device == m_output.device && was.waveDevice == m_output.waveDevice &&
               was.fileName == m_output.fileName && m_parking->format.rate == format.rate &&
               m_parking->format.channels == format.channels;
    }
    if (fits) {
        // Without this the last run's frames would count in HeardFrame for the new one.
        parked->Rebase();
        return parked;
    }
    // The new output opens while the old one still plays its last samples;
    // a device that takes one opening only gets the second try alone.
    std::unique_ptr<Sink> sink = m_sinks(m_output, format);
    if (!sink && parked) {
        parked.reset();
        sink = m_sinks(m_output, format);
    }
    // The old device is closed when its time is up, off this thread.
    std::lock_guard lock(m_parking->mutex);
    if (parked && !m_parking->sink) m_parking->sink = std::move(parked);
    return sink;
}

// Leaves the mode as it was; the callers set the new one. Does nothing when no thread is there to
// join, as after PlayToEnd.
void Player::JoinThread() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) return;
        m_stop = true;
        // Gets the thread out of a blocked Write or Drain, or the join could last until the device
        // has played on.
        if (m_sink) m_sink->Wake();
    }
    m_wake.notify_all();
    // Joined with m_mutex free, since Run locks it again on its way out.
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_stop = false;
}

// Skips the seek when the source already stands there, so a stream that cannot seek can still play
// from its start.
bool Player::PositionSource(std::int64_t frame) {
    return m_source->Tell() == frame || m_source->SeekFrame(frame);
}

// Takes requests under m_mutex at the top of each pass, then decodes without it. A seek is looked
// at before finished, so one that arrives during Drain revives the run.
void Player::Run() {
    std::uint32_t priorityGeneration = m_priorityGeneration.load();
    if (m_applyPriority) m_applyPriority(m_priority.load());
    ChunkBuffer buffer = NewChunk();
    std::int64_t pos = m_startFrame;
    bool finished = false;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // A seek gets through while paused: it is carried out, at most one chunk goes to the
            // still paused sink, and the next pass waits here again.
            m_wake.wait(lock, [&] { return m_stop || m_seekTo || !m_paused; });
            if (m_stop) break;
            if (m_seekTo) {
                // A target beyond the range lands on its end, where DecodeChunk finds nothing left
                // and the run ends. If the source refuses the seek, play goes on from where it
                // stands.
                const std::int64_t target = std::min(*m_seekTo, m_endFrame);
                pos = PositionSource(target) ? target : m_source->Tell();
                // Also clears the Wake sent by Seek, without which later writes would return
                // early.
                m_sink->Reset();
                m_segmentStart = pos;
                m_seekTo.reset();
                finished = false;
                m_wake.notify_all();
            } else if (finished) {
                EndPlay(pos);
                m_threadWorking = false;
                m_wake.notify_all();
                return;
            }
        }
        // The count is read before the value: a change that comes between the two is applied now
        // and once more on the next pass, not missed.
        const std::uint32_t generation = m_priorityGeneration.load();
        if (generation != priorityGeneration && m_applyPriority) {
            priorityGeneration = generation;
            m_applyPriority(m_priority.load());
        }
        if (DecodeChunk(buffer.get(), pos)) {
            finished = true;
            m_sink->Drain();
        }
    }
    std::unique_ptr<Sink> letGoSink;
    {
        std::lock_guard lock(m_mutex);
        // Read before the sink is reset, as Reset sets its count back to 0.
        m_lastFrame = HeardFrame();
        // Cut at once; a device stays open for the next run, unless the
        // thread is let go.
        if (m_letGo)
            letGoSink = std::move(m_sink);
        else if (m_sink->Reusable())
            m_sink->Reset();
        else
            m_sink->Close();
        m_threadWorking = false;
        m_wake.notify_all();
    }
    // A thread let go closes the output in its own time, after the caller
    // has gone on: closing a device may wait for the system's audio threads,
    // which a caller holding the loader's lock keeps from running. Nothing of
    // the player is touched any more.
    if (letGoSink) letGoSink->Close();
}

bool Player::QuitParkingWithin(std::chrono::milliseconds limit) {
    QuitParking();
    std::unique_lock lock(m_parking->mutex);
    return m_parking->wake.wait_for(lock, limit, [&] { return m_parking->done; });
}

bool Player::LetGoOfPlayback() {
    bool left = false;
    {
        std::unique_lock lock(m_mutex);
        if (m_thread.joinable()) {
            m_stop = true;
            m_letGo = true;
            if (m_sink) m_sink->Wake();
            m_wake.notify_all();
            m_wake.wait(lock, [&] { return !m_threadWorking; });
            m_thread.detach();
            m_stop = false;
            m_letGo = false;
            left = true;
        }
    }
    // The closing thread closes a device still kept open and ends. It is
    // given a moment to do so, so that the device is closed when this
    // returns, but not waited for: its end, and under the loader's lock a
    // device's closing too, may need what the caller holds.
    if (m_closer.joinable()) {
        QuitParkingWithin(kCloseGrace);
        m_closer.detach();
        left = true;
    }
    return left;
}

bool Player::ClosePlayback() {
    if (Mode() != PlayerMode::Closed) Close();
    if (!m_closer.joinable()) return false;
    if (QuitParkingWithin(kCloseWait)) {
        m_closer.join();
        return false;
    }
    m_closer.detach();
    return true;
}

// After a seek to frame 441000 with 22050 frames played since, this gives 463050, or 10500 ms at
// 44100 Hz. A pending seek counts as done, and a player that is not running answers the stored
// position.
std::int64_t Player::HeardFrame() {
    if (!IsRunning(m_mode) || !m_sink) return m_lastFrame;
    if (m_seekTo) return *m_seekTo;
    return std::min(m_segmentStart + m_sink->PlayedFrames(), m_endFrame);
}

// Pausing twice, or resuming while playing, changes nothing and answers None. m_paused holds the
// thread between chunks, while the sink's own Pause halts the output.
DecoderError Player::Pause(bool resume) {
    std::lock_guard lock(m_mutex);
    if (m_mode == PlayerMode::Ended) return DecoderError::None; // the end overtook the call
    if (!IsRunning(m_mode)) return DecoderError::WrongMode;
    if (!resume && m_mode == PlayerMode::Playing) {
        m_paused = true;
        m_sink->Pause();
        m_mode = PlayerMode::Paused;
    } else if (resume && m_mode == PlayerMode::Paused) {
        m_paused = false;
        m_sink->Resume();
        m_mode = PlayerMode::Playing;
        m_wake.notify_all();
    }
    return DecoderError::None;
}

DecoderError Player::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!IsRunning(m_mode) && m_mode != PlayerMode::Ended) return DecoderError::WrongMode;
    }
    JoinThread();
    std::lock_guard lock(m_mutex);
    ParkSink();
    m_mode = PlayerMode::Stopped;
    return DecoderError::None;
}

DecoderError Player::Seek(std::int32_t ms) {
    std::unique_lock lock(m_mutex);
    if (!IsRunning(m_mode)) return DecoderError::WrongMode;
    if (!m_source->Seekable()) return DecoderError::NonSeekable;
    m_seekTo = FramesOf(ms);
    m_sink->Wake();
    m_wake.notify_all();
    m_wake.wait(lock, [&] { return !m_seekTo || !IsRunning(m_mode); });
    return DecoderError::None;
}

bool Player::ResetPlayerMode(DecoderError& error) {
    error = DecoderError::None;
    PlayerMode mode = Mode();
    if (mode == PlayerMode::Closed) {
        error = DecoderError::WrongMode;
        return false;
    }
    if (mode != PlayerMode::Ended) return false;
    JoinThread();
    std::lock_guard lock(m_mutex);
    ParkSink();
    m_mode = PlayerMode::Stopped;
    return true;
}

DecoderError Player::SetPriority(std::int32_t priority) {
    static const std::int32_t valid[] = {-15, -2, -1, 0, 1, 2, 15};
    if (std::find(std::begin(valid), std::end(valid), priority) == std::end(valid))
        return DecoderError::WrongMode;
    // Stored before the count goes up, so a thread that sees the new count also reads the new
    // value.
    m_priority = priority;
    ++m_priorityGeneration;
    return DecoderError::None;
}

DecoderError Player::SetOutputDevice(std::int32_t device, const char* fileName) {
    if (device != static_cast<std::int32_t>(OutputDevice::WaveOut) &&
        device != static_cast<std::int32_t>(OutputDevice::PcmFile))
        return DecoderError::WrongMode;
    m_output.device = OutputDevice(device);
    m_output.fileName = fileName ? fileName : "";
    return DecoderError::None;
}

DecoderError Player::SetSndDevice(std::uint32_t device) {
    m_output.waveDevice = device;
    return DecoderError::None;
}

PlayerMode Player::Mode() {
    std::lock_guard lock(m_mutex);
    return m_mode;
}

StreamInfo Player::Info(DecoderError& error) {
    if (Mode() == PlayerMode::Closed) {
        error = DecoderError::WrongMode;
        return {};
    }
    error = DecoderError::None;
    return m_source->Info();
}

std::int32_t Player::LengthMs(DecoderError& error) {
    const StreamInfo info = Info(error);
    return error == DecoderError::None ? MsOf(info.lengthFrames) : 0;
}

// Holds m_mutex throughout, because the playback thread changes the mode, the sink and the segment
// start that HeardFrame combines.
std::int32_t Player::CurrentPosMs(DecoderError& error) {
    std::lock_guard lock(m_mutex);
    if (m_mode == PlayerMode::Closed) {
        error = DecoderError::WrongMode;
        return 0;
    }
    error = DecoderError::None;
    return MsOf(HeardFrame());
}

} // namespace decoder
