// Streams read through the caller's callbacks: seekable and not, failing and
// misbehaving callbacks.
#include "engine/player.h"
#include "material.h"
#include "test_sink.h"
#include "wave_file.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mpg123.h>

using namespace decoder;

namespace {

struct Init {
    Init() { mpg123_init(); }
} init;

// A file held in memory and served through the six callbacks.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    bool nonseekable = false;
    bool leaveNonseekable = false; // the open callback does not touch the flag
    size_t failReadsAfter = SIZE_MAX;
    int32_t extraRead = 0;         // answers more bytes than asked
    int opens = 0, closes = 0, restarts = 0;
    void* contextSeen = nullptr;

    static MemoryStream* Of(void* user) { return static_cast<MemoryStream*>(user); }
    static void DECODER_STDCALL Open(void* user, uint8_t* nonseekable, void** context) {
        auto* s = Of(user);
        ++s->opens;
        if (!s->leaveNonseekable) *nonseekable = s->nonseekable;
        *context = s;
    }
    static void DECODER_STDCALL Close(void* user, void* context) {
        ++Of(user)->closes;
        Of(user)->contextSeen = context;
    }
    static void DECODER_STDCALL Restart(void* user, void*, uint8_t* result) {
        Of(user)->at = 0;
        ++Of(user)->restarts;
        *result = 1;
    }
    static void DECODER_STDCALL Read(void* user, void* context, void* buffer, int32_t toRead,
                                     int32_t* read, uint8_t* result) {
        auto* s = Of(user);
        if (context != s || s->at >= s->failReadsAfter) {
            *result = 0;
            return;
        }
        const size_t n = std::min(size_t(toRead), s->bytes.size() - s->at);
        std::memcpy(buffer, s->bytes.data() + s->at, n);
        s->at += n;
        *read = int32_t(n) + s->extraRead;
        *result = 1;
    }
    static void DECODER_STDCALL Seek(void* user, void*, int32_t distance, int32_t method, int32_t* result) {
        auto* s = Of(user);
        const int64_t base = method == 0 ? 0 : method == 1 ? int64_t(s->at) : int64_t(s->bytes.size());
        const int64_t to = base + distance;
        if (s->nonseekable || to < 0 || to > int64_t(s->bytes.size())) {
            *result = -1;
            return;
        }
        s->at = size_t(to);
        *result = int32_t(to);
    }
    static void DECODER_STDCALL Size(void* user, void*, int32_t* result) {
        *result = int32_t(Of(user)->bytes.size());
    }

    explicit MemoryStream(const std::string& file) {
        std::ifstream in(Material(file), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    StreamCallbacks Callbacks() {
        return {&Open, &Close, &Restart, &Read, &Seek, &Size, this};
    }
};

struct Fixture {
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();
    Player player{TestSinks(log), nullptr};
    uint8_t ended = 0;
};

TEST(CallbackStream, PlaysLikeTheFile) {
    const WaveFile ref = ReadWave(Material("ref_cbr128.wav"));
    for (bool nonseekable : {false, true}) {
        SCOPED_TRACE(nonseekable ? "non-seekable" : "seekable");
        MemoryStream stream("cbr128.mp3");
        stream.nonseekable = nonseekable;
        Fixture f;
        ASSERT_EQ(f.player.OpenStream(stream.Callbacks()), DecoderError::None);
        DecoderError e;
        EXPECT_EQ(f.player.LengthMs(e), 4000);
        EXPECT_EQ(f.player.Info(e).bitrate, 128000);
        ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
        ASSERT_TRUE(WaitForEnd(f.ended));
        EXPECT_EQ(f.log->All(), ref.samples);
        EXPECT_EQ(f.player.Seek(1000), DecoderError::WrongMode) << "after the end";

        // Again from the start: seeking back, or the restart callback.
        f.ended = 0;
        ASSERT_EQ(f.player.Restart(), DecoderError::None);
        if (nonseekable) {
            EXPECT_EQ(f.player.Seek(1000), DecoderError::NonSeekable);
        }
        ASSERT_TRUE(WaitForEnd(f.ended));
        EXPECT_EQ(stream.restarts, nonseekable ? 1 : 0);
        EXPECT_EQ(f.log->All().size(), ref.samples.size());

        ASSERT_EQ(f.player.Close(), DecoderError::None);
        EXPECT_EQ(stream.opens, 1);
        EXPECT_EQ(stream.closes, 1);
        EXPECT_EQ(stream.contextSeen, &stream);
    }
}

TEST(CallbackStream, OpenCallbackMayLeaveTheSeekableDefault) {
    MemoryStream stream("cbr128.mp3");
    stream.leaveNonseekable = true;
    Fixture f;
    ASSERT_EQ(f.player.OpenStream(stream.Callbacks()), DecoderError::None);
    f.log->SetHold(true);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(f.log->WaitWrites(1));
    EXPECT_EQ(f.player.Seek(1000), DecoderError::None);
    f.log->SetHold(false);
}

TEST(CallbackStream, FailingCallbacksAreRefusedAndClosed) {
    struct Case {
        const char* what;
        void (*spoil)(MemoryStream&, StreamCallbacks&);
        int closes;
    } cases[] = {
        {"no open callback", [](MemoryStream&, StreamCallbacks& cb) { cb.open = nullptr; }, 0},
        {"no read callback", [](MemoryStream&, StreamCallbacks& cb) { cb.read = nullptr; }, 0},
        {"every read fails", [](MemoryStream& s, StreamCallbacks&) { s.failReadsAfter = 0; }, 1},
        {"reads more than asked", [](MemoryStream& s, StreamCallbacks&) { s.extraRead = 1; }, 1},
        {"not audio", [](MemoryStream& s, StreamCallbacks&) { s.bytes.assign(5000, 'x'); }, 1},
        {"empty", [](MemoryStream& s, StreamCallbacks&) { s.bytes.clear(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream stream("cbr128.mp3");
        StreamCallbacks cb = stream.Callbacks();
        c.spoil(stream, cb);
        Fixture f;
        EXPECT_EQ(f.player.OpenStream(cb), DecoderError::InputStream);
        EXPECT_EQ(f.player.Mode(), PlayerMode::Closed);
        EXPECT_EQ(stream.closes, c.closes);
    }
}

TEST(CallbackStream, ReadFailureInTheMiddleEndsPlay) {
    MemoryStream stream("cbr128.mp3");
    StreamCallbacks cb = stream.Callbacks();
    cb.size = nullptr; // the size cannot be told either
    Fixture f;
    ASSERT_EQ(f.player.OpenStream(cb), DecoderError::None);
    stream.failReadsAfter = stream.bytes.size() / 3;
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    const size_t frames = f.log->All().size() / 2;
    EXPECT_GT(frames, 40000u);
    EXPECT_LT(frames, 80000u);
}

} // namespace
