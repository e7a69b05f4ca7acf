#pragma once

#include "audio_source.h"

#include <cstdint>

namespace decoder {

// Where decoded audio goes. The playback thread calls Write, Drain, Reset and
// Close; any thread may call Wake, Pause, Resume and PlayedFrames. Drain
// returns when the output has played everything (a device's own count of
// played samples has reached what was written), not merely taken it.
class Sink {
public:
    virtual ~Sink() = default;
    // Takes frames; may block while the device is full. Returns early after Wake.
    virtual void Write(const std::int16_t* frames, std::size_t count) = 0;
    // Returns when everything written has been played, or after Wake.
    virtual void Drain() = 0;
    // Makes a blocked Write or Drain return; the next Reset or Rebase clears it.
    virtual void Wake() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Drops what is queued; PlayedFrames counts from 0 again. A paused sink stays paused.
    virtual void Reset() = 0;
    // Frames played (heard, or written to a file) since the start or the last Reset.
    virtual std::int64_t PlayedFrames() = 0;
    // Finishes the output (a file gets its final header). Nothing is written after it.
    virtual void Close() = 0;

    // True for a device that may stay open after a run and take the next run
    // of the same format behind what it still plays, so that nothing of the
    // last run is dropped and no silence comes between the two; false where
    // each run needs an output of its own (a file).
    virtual bool Reusable() const { return false; }
    // PlayedFrames counts from 0 again from what is written next; nothing
    // queued is dropped; a Wake is cleared. Called on a reused sink before its
    // next run.
    virtual void Rebase() {}
    // Called every few milliseconds on a sink kept open between runs: a
    // device that has played out queues a little silence behind what it still
    // plays, so that it never runs dry. A device that runs dry is stopped by
    // the system, and what the sound server still held of the last run is
    // then heard only after the next run's start (a hole before its last
    // milliseconds), or dropped when the device closes.
    virtual void KeepFed() {}
};

} // namespace decoder
