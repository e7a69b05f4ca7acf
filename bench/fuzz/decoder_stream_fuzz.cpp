// libFuzzer target for the decoder engine: the input is served as a stream
// through the six callbacks (or, in one mode, as a file by name), opened,
// played into a sink that only touches the samples, and closed. Besides the
// sanitizers it checks the engine's contract: each opened stream is closed
// once, with its own context; nothing is written to a sink after it was
// closed; playback that started ends, within a bound; the position never
// passes the length.
//
// Most inputs are played to the end on the fuzzer's thread (PlayToEnd: the
// same reading and decoding, no playback thread, no waiting), so that a run
// gets through thousands of inputs a second. One in 64, chosen by byte 5, is
// played as the library plays: on the playback thread, paused, resumed and
// seeked while it runs.
//
// Input layout: six control bytes, then the stream's bytes.
//   byte 0  bit 0 non-seekable stream      bit 4 open by file name instead, when
//                                          bit 7 of byte 5 is set too
//           bit 1 reads fail from a point  bit 5 pause and resume while playing
//           bit 2 no size callback         bit 6 seek while playing
//           bit 3 no restart callback      bit 7 restart after the end, then stop
//   byte 1  where reads start to fail, in 1/255 of the stream
//   byte 2  seek target, in 40 ms steps
//   byte 3  play range: low nibble start (250 ms steps), high nibble end (500 ms steps)
//   byte 4  bits 0-6 as a number n: above 95, reads answer at most (n - 95)^2 bytes;
//           bit 7: output cannot open
//   byte 5  bits 0-5 all set: the playback thread (bits 5 and 6 of byte 0 apply);
//           otherwise the caller's thread, where bit 6 of byte 0 plays a second
//           time from the seek target and bit 7 a second time from the start
#include "engine/player.h"
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mpg123.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace decoder;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "decoder_stream_fuzz: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// The harness itself is left out of the coverage: the fuzzer is to steer by
// the engine's branches, and the per-byte work here would only slow it.
#define HARNESS __attribute__((no_sanitize("coverage")))

// The input's stream bytes served through the callbacks, with the chosen faults.
struct MemoryStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    bool nonseekable = false;
    size_t failFrom = SIZE_MAX;
    size_t maxRead = 0;
    int opens = 0, closes = 0;

    HARNESS static MemoryStream* Of(void* user) { return static_cast<MemoryStream*>(user); }
    HARNESS static void Own(void* user, void* context) {
        Check(context == user, "a callback got a context other than the one open gave");
        Check(Of(user)->opens == 1 && Of(user)->closes == 0, "a callback on a stream not open");
    }

    HARNESS static void MPEGDLL_CALL Open(void* user, uint8_t* nonseekable, void** context) {
        auto* s = Of(user);
        ++s->opens;
        *nonseekable = s->nonseekable;
        *context = s;
    }
    HARNESS static void MPEGDLL_CALL Close(void* user, void* context) {
        Own(user, context);
        ++Of(user)->closes;
    }
    HARNESS static void MPEGDLL_CALL Restart(void* user, void* context, uint8_t* result) {
        Own(user, context);
        Of(user)->at = 0;
        *result = 1;
    }
    HARNESS static void MPEGDLL_CALL Read(void* user, void* context, void* buffer, int32_t toRead,
                                          int32_t* read, uint8_t* result) {
        Own(user, context);
        auto* s = Of(user);
        Check(toRead >= 0, "a read of a negative count");
        if (s->at >= s->failFrom) {
            *result = 0;
            return;
        }
        size_t n = std::min(size_t(toRead), s->size - s->at);
        if (s->maxRead > 0) n = std::min(n, s->maxRead);
        if (n > 0) std::memcpy(buffer, s->data + s->at, n);
        s->at += n;
        *read = int32_t(n);
        *result = 1;
    }
    HARNESS static void MPEGDLL_CALL Seek(void* user, void* context, int32_t distance,
                                          int32_t method, int32_t* result) {
        Own(user, context);
        auto* s = Of(user);
        const int64_t base = method == 0 ? 0 : method == 1 ? int64_t(s->at) : int64_t(s->size);
        const int64_t to = base + distance;
        if (s->nonseekable || method < 0 || method > 2 || to < 0 || to > int64_t(s->size)) {
            *result = -1;
            return;
        }
        s->at = size_t(to);
        *result = int32_t(to);
    }
    HARNESS static void MPEGDLL_CALL Size(void* user, void* context, int32_t* result) {
        Own(user, context);
        *result = int32_t(Of(user)->size);
    }
};

// Takes everything at once, reads every sample it is given (a copy, which
// the address sanitizer checks as one range), and checks that the playback
// thread keeps to the sink's contract.
class TouchSink final : public Sink {
public:
    explicit TouchSink(int channels) : m_channels(size_t(channels)) {}
    ~TouchSink() override { g_sink_sum.fetch_add(m_sum, std::memory_order_relaxed); }
    HARNESS void Write(const int16_t* frames, size_t count) override {
        Check(!m_closed, "Write after Close");
        Check(count > 0 && count <= 1 << 20, "Write of an odd count");
        const size_t samples = count * m_channels;
        if (m_capacity < samples) {
            m_copy = std::make_unique_for_overwrite<int16_t[]>(samples);
            m_capacity = samples;
        }
        std::memcpy(m_copy.get(), frames, samples * sizeof(int16_t));
        m_sum += uint16_t(m_copy[0]) + uint16_t(m_copy[samples - 1]);
        m_played += int64_t(count);
    }
    void Drain() override { Check(!m_closed, "Drain after Close"); }
    void Wake() override {}
    void Pause() override {}
    void Resume() override {}
    void Reset() override { m_played = 0; }
    int64_t PlayedFrames() override { return m_played; }
    void Close() override { m_closed = true; }

    static inline std::atomic<uint64_t> g_sink_sum{0}; // keeps the reads from being dropped

private:
    size_t m_channels;
    std::unique_ptr<int16_t[]> m_copy;
    size_t m_capacity = 0;
    uint64_t m_sum = 0;
    std::atomic<int64_t> m_played{0};
    bool m_closed = false;
};

bool WaitForEnd(const uint8_t& flag) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(20);
    while (!std::atomic_ref<uint8_t>(const_cast<uint8_t&>(flag)).load()) {
        if (steady_clock::now() > until) return false;
        std::this_thread::sleep_for(microseconds(200));
    }
    return true;
}

std::string TempName() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/decoder_fuzz_" + std::to_string(getpid()) +
           ".bin";
}

// Position and length agree, and the state answers what was asked.
void CheckPosition(Player& player) {
    DecoderError e;
    const int32_t length = player.LengthMs(e);
    Check(e == DecoderError::None, "LengthMs failed on an open stream");
    const int32_t pos = player.CurrentPosMs(e);
    Check(e == DecoderError::None, "CurrentPosMs failed on an open stream");
    Check(pos >= 0 && length >= 0, "a negative position or length");
    if (length > 0) Check(pos <= length, "the position passed the length");
}

constexpr size_t kControlBytes = 6;

// Plays on the playback thread, pausing, resuming and seeking as asked, and
// waits for the end.
void PlayOnThread(Player& player, uint8_t flags, int32_t start, int32_t end, int32_t seekTo,
                  bool seekable, bool outputFails) {
    uint8_t ended = 0;
    const DecoderError played = player.Play(start, end, &ended);
    if (outputFails) Check(played != DecoderError::None, "Play without an output");
    if (played != DecoderError::None) return;
    if (flags & 0x20) {
        Check(player.Pause(false) == DecoderError::None, "Pause failed while playing");
        CheckPosition(player);
        Check(player.Pause(true) == DecoderError::None, "resume failed");
    }
    if (flags & 0x40) {
        const DecoderError s = player.Seek(seekTo);
        if (s == DecoderError::NonSeekable) Check(!seekable, "a seekable stream refused to seek");
    }
    CheckPosition(player);
    if (!WaitForEnd(ended)) Fail("playback did not end");
    Check(player.Mode() == PlayerMode::Ended, "not ended after the end-of-play byte");
    CheckPosition(player);
    if (flags & 0x80) {
        ended = 0;
        if (player.Restart() == DecoderError::None) {
            CheckPosition(player);
            player.Stop();
            Check(player.Mode() == PlayerMode::Stopped, "not stopped after Stop");
        }
    } else {
        DecoderError r;
        Check(player.ResetPlayerMode(r) && r == DecoderError::None,
              "ResetPlayerMode did not see the end");
    }
}

// Plays to the end on this thread; a second time from the seek target and
// from the start when asked.
void PlayHere(Player& player, uint8_t flags, int32_t start, int32_t end, int32_t seekTo,
              bool outputFails) {
    uint8_t ended = 0;
    const DecoderError played = player.PlayToEnd(start, end, &ended);
    if (outputFails) Check(played != DecoderError::None, "Play without an output");
    if (played != DecoderError::None) {
        Check(player.Mode() == PlayerMode::Stopped, "a failed start left the stream playing");
        return;
    }
    Check(ended == 1 && player.Mode() == PlayerMode::Ended, "not ended after playing to the end");
    CheckPosition(player);
    for (const int32_t again : {(flags & 0x40) ? seekTo : -1, (flags & 0x80) ? start : -1}) {
        if (again < 0) continue;
        ended = 0;
        Check(player.PlayToEnd(again, end, &ended) == DecoderError::None || ended == 0,
              "a failed second start set the end-of-play byte");
        CheckPosition(player);
    }
    DecoderError r;
    const bool wasEnded = player.Mode() == PlayerMode::Ended;
    Check(player.ResetPlayerMode(r) == wasEnded && r == DecoderError::None,
          "ResetPlayerMode did not answer the end");
}

void Run(const uint8_t* data, size_t size) {
    const uint8_t flags = data[0], failAt = data[1], seekAt = data[2], range = data[3],
                  reads = data[4], route = data[5];
    data += kControlBytes;
    size -= kControlBytes;
    const bool byName = (flags & 0x10) && (route & 0x80);
    const bool outputFails = reads & 0x80;

    Player player(
        [outputFails](const OutputSettings&, const AudioFormat& format) -> std::unique_ptr<Sink> {
            Check(format.rate > 0 && format.channels >= 1 && format.channels <= 2,
                  "a sink asked for an odd format");
            if (outputFails) return nullptr;
            return std::make_unique<TouchSink>(format.channels);
        },
        nullptr);

    MemoryStream stream;
    stream.data = data;
    stream.size = size;
    stream.nonseekable = flags & 0x01;
    if (flags & 0x02) stream.failFrom = size * failAt / 255;
    const size_t limit = reads & 0x7F;
    stream.maxRead = limit > 95 ? (limit - 95) * (limit - 95) : 0;
    StreamCallbacks cb{&MemoryStream::Open,
                       &MemoryStream::Close,
                       &MemoryStream::Restart,
                       &MemoryStream::Read,
                       &MemoryStream::Seek,
                       &MemoryStream::Size,
                       &stream};
    if (flags & 0x04) cb.size = nullptr;
    if (flags & 0x08) cb.restart = nullptr;

    std::string file;
    DecoderError opened;
    if (byName) {
        file = TempName();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        Check(f != nullptr, "cannot write the temporary file");
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
        opened = player.OpenFile(file);
    } else {
        opened = player.OpenStream(cb);
    }

    if (opened == DecoderError::None) {
        Check(player.Mode() == PlayerMode::Stopped, "not stopped after Open");
        DecoderError e;
        const StreamInfo info = player.Info(e);
        Check(e == DecoderError::None && info.frequency >= 0, "Info failed on an open stream");
        CheckPosition(player);

        const int32_t start = (range & 0x0F) * 250, end = (range >> 4) * 500;
        if ((route & 0x3F) == 0x3F)
            PlayOnThread(player, flags, start, end, seekAt * 40, !byName && !(flags & 0x01),
                         outputFails);
        else
            PlayHere(player, flags, start, end, seekAt * 40, outputFails);
        Check(player.Close() == DecoderError::None, "Close failed on an open stream");
    } else {
        Check(player.Mode() == PlayerMode::Closed, "a failed Open left a stream open");
    }
    Check(player.Close() == DecoderError::WrongMode, "a second Close did not answer WrongMode");
    if (!byName) {
        Check(stream.opens == 1, "the open callback was not called once");
        Check(stream.closes == 1, "the close callback was not called once");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mpg123_init();
    std::atexit([] { std::remove(TempName().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kControlBytes) return -1; // rejected: not even the control bytes
    Run(data, size);
    return 0;
}
