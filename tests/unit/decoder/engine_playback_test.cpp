// Playback: decodes compared with reference decodes, ranges, the end of play,
// pause, seek, restart and stop, and calls in the wrong state.
#include "engine/player.h"
#include "material.h"
#include "test_sink.h"
#include "wave_file.h"
#include <gtest/gtest.h>
#include <mpg123.h>
#include <thread>

using namespace decoder;

namespace {

// Its constructor runs before main, ahead of the tests.
struct Init {
    Init() { mpg123_init(); }
} init;

// Samples per channel in one MPEG-1 Layer III frame, used as the tolerance where a decode may
// differ in length by a frame.
constexpr size_t kFrame = 1152;

struct Fixture {
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();
    Player player{TestSinks(log), nullptr};
    uint8_t ended = 0;

    DecoderError Open(const std::string& file) { return player.OpenFile(Material(file)); }
    // Device 2 writes a wave file. It has to be set before Play or Restart, which open the output;
    // the log then sees nothing of the run.
    void ToFile(const std::string& name) {
        ASSERT_EQ(player.SetOutputDevice(2, Scratch(name).c_str()), DecoderError::None);
    }
    // Drops the error, so it suits only tests that know a file is open.
    int32_t Pos() {
        DecoderError e;
        return player.CurrentPosMs(e);
    }
};

struct DecodeCase {
    const char* file;
    const char* ref;
    // In dB. 16 and 24 bit PCM must come out as good as identical to the source, hence 200. The
    // 8-bit file has only 256 steps, and its own rounding noise explains the low 25.
    double minSnr;
};

const DecodeCase kDecodeCases[] = {
    {"cbr128.mp3", "ref_cbr128.wav", 90},
    {"cbr128_notag.mp3", "ref_cbr128_notag.wav", 90},
    {"vbr.mp3", "ref_vbr.wav", 90},
    {"vbr_noxing.mp3", "ref_vbr_noxing.wav", 90},
    {"tagged.mp3", "ref_cbr128.wav", 90},
    {"junk.mp3", "ref_cbr128.wav", 90},
    {"mp3_in.wav", "ref_cbr128.wav", 90},
    {"mode_mono.mp3", "ref_mode_mono.wav", 90},
    {"mpeg2_22k.mp3", "ref_mpeg2_22k.wav", 90},
    {"mpeg25_8k.mp3", "ref_mpeg25_8k.wav", 90},
    {"layer2.mp2", "ref_layer2.wav", 90},
    {"layer1.mp1", "ref_layer1.wav", 90},
    {"pcm16.wav", "src44.wav", 200},
    {"pcm24.wav", "src44.wav", 200},
    {"pcm8_mono.wav", "src44mono.wav", 25},
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, PcmFileMatchesReference) {
    const DecodeCase& c = GetParam();
    Fixture f;
    ASSERT_EQ(f.Open(c.file), DecoderError::None);
    f.ToFile("decode.wav");
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    // The output is read only after the end, because the sizes in its header are not final before.
    ASSERT_TRUE(WaitForEnd(f.ended));
    EXPECT_EQ(f.player.Mode(), PlayerMode::Ended);

    const WaveFile ref = ReadWave(Material(c.ref));
    const WaveFile out = ReadWave(Scratch("decode.wav"));
    ASSERT_TRUE(ref.ok && out.ok);
    EXPECT_EQ(out.rate, ref.rate);
    EXPECT_EQ(out.declaredDataBytes, out.samples.size() * 2) << "header sizes fixed at the end";
    // Allows one frame more or less; the ratio below then checks the samples.
    EXPECT_NEAR(double(out.Frames()), double(ref.Frames()), double(kFrame));
    EXPECT_GT(SnrDb(ref, out), c.minSnr);
    DecoderError e;
    EXPECT_EQ(f.Pos(), f.player.LengthMs(e)) << "position at the end is the length";
}

INSTANTIATE_TEST_SUITE_P(Material, Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return TestName(info.param.file); });

TEST(Playback, EndIsReportedOnceThroughResetPlayerMode) {
    Fixture f;
    ASSERT_EQ(f.Open("mpeg25_8k.mp3"), DecoderError::None);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    DecoderError e;
    // The first call takes the end and turns Ended into Stopped. The second finds no end to report
    // and answers false without an error, unlike a closed player, which gives WrongMode.
    EXPECT_TRUE(f.player.ResetPlayerMode(e));
    EXPECT_EQ(f.player.Mode(), PlayerMode::Stopped);
    EXPECT_FALSE(f.player.ResetPlayerMode(e));
    EXPECT_EQ(e, DecoderError::None);
}

TEST(Playback, PlaysTheRangeFromStartToEnd) {
    const WaveFile ref = ReadWave(Material("ref_cbr128.wav"));
    struct Case {
        int32_t start, end;
        // At 44100 Hz a millisecond is 44.1 frames: 1000 ms starts at frame 44100 and 500 ms last
        // 22050 frames. The whole file has 176400.
        size_t firstFrame, frames;
    } cases[] = {
        {1000, 2000, 44100, 44100},
        {1000, 0, 44100, 176400 - 44100}, // an end not above the start plays to the end
        {3000, 1000, 132300, 176400 - 132300},
        {-50, 500, 0, 22050}, // a negative start is the beginning
        {9000, 0, 0, 0},      // a start beyond the end plays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        Fixture f;
        ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
        f.ToFile("range.wav");
        ASSERT_EQ(f.player.Play(c.start, c.end, &f.ended), DecoderError::None);
        ASSERT_TRUE(WaitForEnd(f.ended));
        const WaveFile out = ReadWave(Scratch("range.wav"));
        // Exact to the frame. The range that starts beyond the end still reports its end and
        // leaves a file with 0 frames.
        EXPECT_EQ(out.Frames(), c.frames);
        if (c.frames) {
            // Compares from firstFrame of the reference on, so a range of the right length from
            // the wrong place fails.
            EXPECT_GT(SnrDb(ref, out, c.firstFrame), 90);
        }
    }
}

TEST(Playback, PlayToEndGivesOnTheCallersThreadWhatPlayGives) {
    struct Case {
        const char* file;
        int32_t start, end;
    } cases[] = {
        {"cbr128.mp3", 1000, 2000},
        {"vbr_noxing.mp3", 0, 0},
        {"pcm16.wav", 3000, 0},
        {"truncated.mp3", 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.start << ".." << c.end);
        Fixture f;
        ASSERT_EQ(f.Open(c.file), DecoderError::None);
        f.ToFile("thread.wav");
        ASSERT_EQ(f.player.Play(c.start, c.end, &f.ended), DecoderError::None);
        ASSERT_TRUE(WaitForEnd(f.ended));
        // Kept now, since the next run replaces the position.
        const int32_t threadEnd = f.Pos();

        // Cleared so that the 1 checked below can only come from PlayToEnd.
        f.ended = 0;
        // A second name, as the first file is still needed for the comparison.
        f.ToFile("caller.wav");
        ASSERT_EQ(f.player.PlayToEnd(c.start, c.end, &f.ended), DecoderError::None);
        EXPECT_EQ(f.ended, 1) << "set before it returns";
        EXPECT_EQ(f.player.Mode(), PlayerMode::Ended);
        EXPECT_EQ(f.Pos(), threadEnd);
        const WaveFile byThread = ReadWave(Scratch("thread.wav"));
        const WaveFile byCaller = ReadWave(Scratch("caller.wav"));
        ASSERT_TRUE(byThread.ok && byCaller.ok);
        // Without this, two empty files would count as equal.
        EXPECT_GT(byCaller.Frames(), 0u);
        // Both runs use the same decoder, so the samples must be equal and not merely close.
        EXPECT_EQ(byCaller.samples, byThread.samples);

        f.ended = 0;
        // Repeats the run into caller.wav and so has to come after that file was read.
        ASSERT_EQ(f.player.Restart(), DecoderError::None) << "counts as played";
        ASSERT_TRUE(WaitForEnd(f.ended));
    }
}

TEST(Playback, PlayToEndKeepsToPlaysStates) {
    Fixture f;
    EXPECT_EQ(f.player.PlayToEnd(0, 0, &f.ended), DecoderError::WrongMode) << "closed";
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    // Holds the first run inside a write, so it is surely still playing when PlayToEnd is tried.
    f.log->SetHold(true);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    EXPECT_EQ(f.player.PlayToEnd(0, 0, &f.ended), DecoderError::WrongMode) << "playing";
    f.log->SetHold(false);
    ASSERT_TRUE(WaitForEnd(f.ended));
    f.ended = 0;
    // Accepts the name without trying it; the failure comes when the run opens its output.
    ASSERT_EQ(f.player.SetOutputDevice(2, Scratch("missing/folder/out.wav").c_str()),
              DecoderError::None);
    EXPECT_EQ(f.player.PlayToEnd(0, 0, &f.ended), DecoderError::OutputBusy);
    EXPECT_EQ(f.ended, 0);
    // The failed start also takes the player out of Ended, where the run before had left it.
    EXPECT_EQ(f.player.Mode(), PlayerMode::Stopped);
}

TEST(Playback, EndsCleanlyWhereTheFormatChanges) {
    Fixture f;
    ASSERT_EQ(f.Open("format_change.mp3"), DecoderError::None);
    f.ToFile("change.wav");
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    // The reference covers only the part before the change: play ends there, and nothing of the
    // second format reaches the file.
    const WaveFile first = ReadWave(Material("ref_cbr128_notag.wav"));
    const WaveFile out = ReadWave(Scratch("change.wav"));
    EXPECT_EQ(out.rate, 44100);
    EXPECT_NEAR(double(out.Frames()), double(first.Frames()), double(kFrame));
    EXPECT_GT(SnrDb(first, out), 90);
}

TEST(Playback, DamagedStreamsPlayToTheirEnd) {
    struct Case {
        const char* file;
        // A lower bound on what must still be decoded: 80000 frames are about 1814 ms at 44100 Hz.
        size_t minFrames;
        int32_t minMs, maxMs;   // the length told at the open
        bool lengthFollowsPlay; // the length is what plays, give or take a frame or two
    } cases[] = {
        {"truncated.mp3", 80000, 1900, 2100, true}, // its header frame counts more than is there
        {"damaged.mp3", 170000, 4000, 4000, false}, // the header's length; damage plays shorter
        {"truncated_notag.mp3", 125000, 2850, 3100, true},
        {"damaged_notag.mp3", 170000, 3850, 4048, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        ASSERT_EQ(f.Open(c.file), DecoderError::None);
        DecoderError e;
        // Asked before playing, because the bounds concern what the open alone could tell.
        const int32_t length = f.player.LengthMs(e);
        EXPECT_GE(length, c.minMs);
        EXPECT_LE(length, c.maxMs);
        f.ToFile("damaged.wav");
        ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
        ASSERT_TRUE(WaitForEnd(f.ended));
        const WaveFile out = ReadWave(Scratch("damaged.wav"));
        EXPECT_GE(out.Frames(), c.minFrames);
        if (c.lengthFollowsPlay) {
            // Turns the frames that came out into milliseconds. The 80 ms allowed are 3528 frames
            // at 44100 Hz, about three MPEG frames.
            EXPECT_NEAR(double(out.Frames()) * 1000 / out.rate, length, 80.0);
        }
    }
}

TEST(Playback, CallsInTheWrongStateChangeNothing) {
    Fixture f;
    DecoderError e;
    // Nothing open.
    EXPECT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Restart(), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Pause(false), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Pause(true), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Stop(), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Seek(100), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Close(), DecoderError::WrongMode);
    EXPECT_FALSE(f.player.ResetPlayerMode(e));
    EXPECT_EQ(e, DecoderError::WrongMode);
    f.player.CurrentPosMs(e);
    EXPECT_EQ(e, DecoderError::WrongMode);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Closed);

    // Open but never started.
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    // The mode is Stopped here too, yet Restart is refused: without an earlier Play there is no
    // range to repeat.
    EXPECT_EQ(f.player.Restart(), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Pause(false), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Stop(), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Seek(100), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Stopped);

    // Bad arguments.
    for (int32_t p : {-16, -3, 3, 14, 16, 100})
        EXPECT_EQ(f.player.SetPriority(p), DecoderError::WrongMode);
    for (int32_t d : {-1, 1, 3})
        EXPECT_EQ(f.player.SetOutputDevice(d, "x.wav"), DecoderError::WrongMode);

    // Playing: a second Play is refused.
    f.log->SetHold(true);
    // The hold keeps this run from ending, so the second Play surely meets a playing player.
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    EXPECT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::WrongMode);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Playing);
    // No end is waited for, so the player may be destroyed in the middle of the run.
    f.log->SetHold(false);
}

TEST(Playback, OutputFileThatCannotBeCreatedIsBusy) {
    Fixture f;
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    for (const std::string& name : {Scratch("no/such/folder/out.wav"), std::string()}) {
        ASSERT_EQ(f.player.SetOutputDevice(2, name.c_str()), DecoderError::None);
        // An empty name fails like a missing folder. The mode stays Stopped, so the next name can
        // be tried on the same open file.
        EXPECT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::OutputBusy);
        EXPECT_EQ(f.player.Mode(), PlayerMode::Stopped);
    }
}

TEST(Playback, PauseAndResumeLoseNothing) {
    Fixture f;
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    f.log->SetHold(true);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    // Puts the pause in the middle of a run: one write has arrived and the thread waits in it.
    ASSERT_TRUE(f.log->WaitWrites(1));
    ASSERT_EQ(f.player.Pause(false), DecoderError::None);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Paused);
    EXPECT_EQ(f.player.Pause(false), DecoderError::None) << "pausing twice is harmless";
    // Lifted while paused: the waiting write may return, but no second one may follow before the
    // resume.
    f.log->SetHold(false);
    const int32_t pausedAt = f.Pos();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // A running decode would have moved on within the 30 ms.
    EXPECT_EQ(f.Pos(), pausedAt);
    {
        std::lock_guard lock(f.log->mutex);
        EXPECT_EQ(f.log->writes, 1u) << "nothing is decoded while paused";
    }
    ASSERT_EQ(f.player.Pause(true), DecoderError::None);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Playing);
    ASSERT_TRUE(WaitForEnd(f.ended));
    {
        std::lock_guard lock(f.log->mutex);
        // Two calls to Pause but one pause of the sink: the second call is answered without
        // reaching it.
        EXPECT_EQ(f.log->pauses, 1);
        EXPECT_EQ(f.log->resumes, 1);
    }

    const WaveFile ref = ReadWave(Material("ref_cbr128.wav"));
    // Compares each sample, so a block lost or written twice around the pause fails.
    EXPECT_EQ(f.log->All(), ref.samples);
}

TEST(Playback, SeekMovesThePositionAccurately) {
    struct Case {
        const char* file;
        const char* ref;
        // Targets are kept within the stream: -5 becomes 0, and 9000 becomes the length of 4000
        // ms.
        int32_t to, expectPos;
        // The expected position in frames: 3500 ms * 44.1 = 154350.
        size_t fromFrame;
    } cases[] = {
        {"cbr128.mp3", "ref_cbr128.wav", 2000, 2000, 88200},
        {"cbr128.mp3", "ref_cbr128.wav", 0, 0, 0},
        {"cbr128.mp3", "ref_cbr128.wav", -5, 0, 0},
        {"cbr128.mp3", "ref_cbr128.wav", 3500, 3500, 154350},
        {"cbr128.mp3", "ref_cbr128.wav", 9000, 4000, 176400},
        // No header frame: seeking relies on the index of the frame walk.
        {"vbr_noxing.mp3", "ref_vbr_noxing.wav", 2500, 2500, 110250},
        {"vbr.mp3", "ref_vbr.wav", 1500, 1500, 66150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " to " << c.to);
        const WaveFile ref = ReadWave(Material(c.ref));
        Fixture f;
        ASSERT_EQ(f.Open(c.file), DecoderError::None);
        f.log->SetHold(true);
        ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
        ASSERT_TRUE(f.log->WaitWrites(1));
        ASSERT_EQ(f.player.Seek(c.to), DecoderError::None);
        // Read while the hold is on, so playing on cannot have moved it.
        EXPECT_EQ(f.Pos(), c.expectPos);
        f.log->SetHold(false);
        ASSERT_TRUE(WaitForEnd(f.ended));
        WaveFile tail;
        // Filled by hand, since these samples come from the log and not from ReadWave.
        tail.channels = 2;
        {
            std::lock_guard lock(f.log->mutex);
            // The seek begins a new segment, so the last one holds only what followed it and the
            // blocks from before stay out.
            tail.samples = f.log->segments.back();
        }
        // No frame may be missing or extra. After the seek to 9000 this is 176400 - 176400 = 0,
        // and the run still reports its end.
        EXPECT_EQ(tail.Frames(), ref.Frames() - c.fromFrame);
        if (tail.Frames()) {
            EXPECT_GT(SnrDb(ref, tail, c.fromFrame), 90);
        }
    }
}

TEST(Playback, SeekWhilePausedStaysPaused) {
    Fixture f;
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    f.log->SetHold(true);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(f.log->WaitWrites(1));
    ASSERT_EQ(f.player.Pause(false), DecoderError::None);
    ASSERT_EQ(f.player.Seek(1500), DecoderError::None);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Paused);
    // The position shows the target at once, before anything from there is played.
    EXPECT_EQ(f.Pos(), 1500);
    f.log->SetHold(false);
    ASSERT_EQ(f.player.Pause(true), DecoderError::None);
    // The seek must not lose the pause or the run: after the resume the end is still reached.
    ASSERT_TRUE(WaitForEnd(f.ended));
}

TEST(Playback, RestartPlaysTheSameAgain) {
    Fixture f;
    ASSERT_EQ(f.Open("vbr.mp3"), DecoderError::None);
    f.ToFile("first.wav");
    ASSERT_EQ(f.player.Play(500, 2500, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    const WaveFile first = ReadWave(Scratch("first.wav"));

    // Both rounds begin after an end, since each waits for it. In the second, another Restart
    // follows at once and meets a run that has just begun.
    for (bool fromEnd : {true, false}) {
        SCOPED_TRACE(fromEnd ? "after the end" : "while playing");
        f.ended = 0;
        // Overwritten in each round; first.wav keeps the run to compare with.
        f.ToFile("again.wav");
        ASSERT_EQ(f.player.Restart(), DecoderError::None);
        if (!fromEnd) {
            ASSERT_EQ(f.player.Restart(), DecoderError::None);
        }
        ASSERT_TRUE(WaitForEnd(f.ended));
        const WaveFile again = ReadWave(Scratch("again.wav"));
        EXPECT_EQ(again.samples, first.samples);
        // The range of 500 to 2500 ms is 2000 ms, which is 88200 frames. Restart has to repeat it
        // and not play the whole file.
        EXPECT_EQ(first.Frames(), 88200u);
    }
}

TEST(Playback, StopEndsWithoutTheEndOfPlay) {
    Fixture f;
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    f.log->SetHold(true);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(f.log->WaitWrites(1));
    ASSERT_EQ(f.player.Stop(), DecoderError::None);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Stopped);
    // The byte reports only a run that reached its end, so a caller can tell that from a stop.
    EXPECT_EQ(f.ended, 0);
    // The first Stop left nothing to stop. After a run that ended by itself, as below, one Stop is
    // still accepted.
    EXPECT_EQ(f.player.Stop(), DecoderError::WrongMode);
    f.log->SetHold(false);
    // After a stop the stream can start again, by Play or by Restart.
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(f.ended));
    ASSERT_EQ(f.player.Stop(), DecoderError::None) << "stop after the end is accepted";
    ASSERT_EQ(f.player.Restart(), DecoderError::None);
    // Comes right after Restart, so Close also has to deal with a run that may still be going.
    ASSERT_EQ(f.player.Close(), DecoderError::None);
    EXPECT_EQ(f.player.Mode(), PlayerMode::Closed);
}

// deinit's end of playback, where no thread may be waited for: the playback
// thread is told to stop and left to close the output and end by itself;
// the end-of-play byte stays untouched.
TEST(Playback, LetGoEndsPlaybackWithoutWaitingForTheThread) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        Fixture f;
        ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
        f.log->SetHold(true); // the thread waits inside a write, as at a device
        ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
        ASSERT_TRUE(f.log->WaitWrites(1));
        if (paused) {
            ASSERT_EQ(f.player.Pause(false), DecoderError::None);
        }
        // The hold is not lifted in this test, so the closing awaited below must follow from
        // letting go, even with the thread inside a write.
        EXPECT_TRUE(f.player.LetGoOfPlayback());
        EXPECT_FALSE(f.player.LetGoOfPlayback()) << "no thread is left to let go";
        {
            std::unique_lock lock(f.log->mutex);
            // Waits on the log's condition, because the call returned without waiting for the
            // thread; ten seconds only bound a failure.
            EXPECT_TRUE(f.log->changed.wait_for(lock, std::chrono::seconds(10), [&] {
                return f.log->closed;
            })) << "the thread closes the output";
        }
        EXPECT_EQ(f.ended, 0);
        // Letting go ends the playback but leaves the file open, so Close still has something to
        // close.
        EXPECT_EQ(f.player.Close(), DecoderError::None);
    }
    EXPECT_FALSE(Fixture().player.LetGoOfPlayback()) << "nothing plays";
}

// deinit's end of playback where threads may be waited for: when it returns
// the output is closed and let go, a device kept open after its run as well,
// so that the process may end at once.
TEST(Playback, ClosePlaybackClosesTheOutputBeforeItReturns) {
    enum class At { Playing, Paused, Ended };
    for (bool device : {false, true}) {
        for (At at : {At::Playing, At::Paused, At::Ended}) {
            SCOPED_TRACE(std::string(device ? "device, " : "sink, ") +
                         (at == At::Playing  ? "playing"
                          : at == At::Paused ? "paused"
                                             : "ended"));
            Fixture f;
            f.log->reusable = device;
            ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
            // A run that is to end needs its writes to go through; the other two have to be caught
            // in the middle.
            f.log->SetHold(at != At::Ended);
            ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
            if (at == At::Ended) {
                ASSERT_TRUE(WaitForEnd(f.ended));
            } else {
                ASSERT_TRUE(f.log->WaitWrites(1));
            }
            if (at == At::Paused) {
                ASSERT_EQ(f.player.Pause(false), DecoderError::None);
            }
            // Unlike LetGoOfPlayback, false here is the good answer even while something plays.
            EXPECT_FALSE(f.player.ClosePlayback()) << "no thread is left";
            EXPECT_EQ(f.player.Mode(), PlayerMode::Closed);
            // Looks at once, without waiting on the log: the closing must be complete when the
            // call returns.
            std::lock_guard lock(f.log->mutex);
            EXPECT_TRUE(f.log->closed) << "the output is closed";
            // The telling case is the reusable device after its end, which would otherwise stay
            // open for a while in case another run takes it.
            EXPECT_EQ(f.log->open, 0) << "the output is let go";
        }
    }
    EXPECT_FALSE(Fixture().player.ClosePlayback()) << "nothing plays";
}

TEST(Playback, PriorityIsAppliedOnThePlaybackThread) {
    // Declared before the player, as is the list, because its callback uses both from the playback
    // thread.
    std::mutex m;
    std::vector<std::pair<int32_t, std::thread::id>> applied;
    auto log = std::make_shared<SinkLog>();
    Player player(TestSinks(log), [&](int32_t p) {
        std::lock_guard lock(m);
        applied.emplace_back(p, std::this_thread::get_id());
    });
    ASSERT_EQ(player.SetPriority(2), DecoderError::None);
    ASSERT_EQ(player.OpenFile(Material("cbr128.mp3")), DecoderError::None);
    uint8_t ended = 0;
    log->SetHold(true);
    ASSERT_EQ(player.Play(0, 0, &ended), DecoderError::None);
    ASSERT_TRUE(log->WaitWrites(1));
    // Set while the thread waits in a write, so the thread has to notice the change between two
    // blocks of a run already going.
    ASSERT_EQ(player.SetPriority(-15), DecoderError::None);
    log->SetHold(false);
    ASSERT_TRUE(WaitForEnd(ended));
    std::lock_guard lock(m);
    // One call at the start of the run, for the 2 set before the file was opened, and one for the
    // change. Applying it again for each block would give more.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].first, 2);
    EXPECT_EQ(applied[1].first, -15);
    // The priority belongs to the thread that sets it, so applying it on the caller's thread would
    // change the wrong one.
    EXPECT_NE(applied[0].second, std::this_thread::get_id());
}

// The caller's thread against the playback thread: run under TSan.
TEST(Playback, CallerAndPlaybackThreadDoNotRace) {
    Fixture f;
    ASSERT_EQ(f.Open("cbr128.mp3"), DecoderError::None);
    ASSERT_EQ(f.player.Play(0, 0, &f.ended), DecoderError::None);
    for (int round = 0; round < 40; ++round) {
        f.ended = 0;
        ASSERT_EQ(f.player.Restart(), DecoderError::None);
        DecoderError e;
        // Results are ignored, as the run may end at any moment between these calls. Even steps
        // pause and odd ones resume; the seeks go from 0 to 2850 ms, all inside the 4000 ms of the
        // file.
        for (int i = 0; i < 20; ++i) {
            f.player.CurrentPosMs(e);
            f.player.Pause(i % 2 == 1);
            f.player.Seek(i * 150);
            f.player.Mode();
        }
        // A paused run would never reach the end that the even rounds wait for.
        f.player.Pause(true);
        // Odd rounds stop and even ones wait for the end, so the next Restart starts from both
        // states.
        if (round % 2)
            f.player.Stop();
        else
            WaitForEnd(f.ended);
    }
    EXPECT_EQ(f.player.Close(), DecoderError::None);
}

} // namespace
