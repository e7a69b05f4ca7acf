// Streams read through the caller's callbacks: seekable and not, failing and
// misbehaving callbacks.
#include "engine/player.h"
#include "material.h"
#include "memory_stream.h"
#include "test_sink.h"
#include "wave_file.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mpg123.h>

using namespace decoder;

namespace {

// The constructor of this namespace-scope object runs during static initialization, so mpg123 is
// set up before a test body makes its first Player.
struct Init {
    Init() { mpg123_init(); }
} init;

// Members are built in the order written: the log must exist before the player, whose sinks are
// made from it. The player gets the address of `ended` in Play, so a Fixture has to stay in place
// while a track plays.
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
        // The samples must match one by one, with no tolerance, whichever way the stream is read.
        EXPECT_EQ(f.log->All(), ref.samples);
        EXPECT_EQ(f.player.Seek(1000), DecoderError::WrongMode) << "after the end";

        // Again from the start: seeking back, or the restart callback.
        f.ended = 0;
        ASSERT_EQ(f.player.Restart(), DecoderError::None);
        // Seek is tried while the track runs again, because after the end it would answer
        // WrongMode for both kinds of stream.
        if (nonseekable) {
            EXPECT_EQ(f.player.Seek(1000), DecoderError::NonSeekable);
        }
        ASSERT_TRUE(WaitForEnd(f.ended));
        // A seekable stream is rewound through its seek callback, so the restart callback is
        // called just for the other kind.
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
    // The flag keeps the value it had before the open callback, and the successful Seek below
    // shows that this value means seekable.
    stream.leaveNonseekable = true;
    Fixture f;
    ASSERT_EQ(f.player.OpenStream(stream.Callbacks()), DecoderError::None);
    // The hold is set before Play and lifted after Seek, so the short track cannot end first and
    // turn the answer into WrongMode.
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
        // No close is expected when a needed callback is null. The other cases get as far as
        // opening the stream, so exactly one close must follow.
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
    // The limit is set after OpenStream, so opening succeeds. The track has 4000 ms at 44100 Hz,
    // or 176400 frames; a third is 58800, and the bounds of 40000 and 80000 leave room for
    // buffering.
    stream.failReadsAfter = stream.bytes.size() / 3;
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    const size_t frames = f.log->All().size() / 2;
    EXPECT_GT(frames, 40000u);
    EXPECT_LT(frames, 80000u);
}

} // namespace
