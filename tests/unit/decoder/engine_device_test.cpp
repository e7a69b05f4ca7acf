// A device that stays open across runs: what ends by itself is not cut, the
// next run of the same format follows on the same device, and Stop, Close and
// a seek still cut at once.
#include "engine/player.h"
#include "material.h"
#include "test_sink.h"
#include <gtest/gtest.h>
#include <mpg123.h>
#include <thread>

using namespace decoder;

namespace {

// The constructor of this static object runs before main, so mpg123 is set up before a test makes
// a player.
struct Init {
    Init() { mpg123_init(); }
} init;

struct Device {
    // Declared before the player, whose initializer uses it. The device is marked reusable before
    // the player can make one.
    std::shared_ptr<SinkLog> log = [] {
        auto log = std::make_shared<SinkLog>();
        log->reusable = true;
        return log;
    }();
    Player player{TestSinks(log), nullptr};
    uint8_t ended = 0;

    void PlayToTheEnd(const std::string& file) {
        // Left at 1 by an earlier run, the byte would end the wait below at once.
        ended = 0;
        ASSERT_EQ(player.OpenFile(Material(file)), DecoderError::None);
        ASSERT_EQ(player.Play(0, 0, &ended), DecoderError::None);
        ASSERT_TRUE(WaitForEnd(ended));
    }
    // Takes a pointer to member, so one method reads each int counter under the log's mutex while
    // other threads may be changing it.
    int Count(int SinkLog::*field) {
        std::lock_guard lock(log->mutex);
        return (*log).*field;
    }
    size_t Frames() {
        std::lock_guard lock(log->mutex);
        // The last segment belongs to the latest run. Its samples are interleaved stereo, so two
        // of them make a frame.
        return log->segments.back().size() / 2;
    }
};

} // namespace

TEST(Device, TracksOfOneFormatFollowOnTheOpenDeviceUncut) {
    Device d;
    d.PlayToTheEnd("cbr128.mp3");
    const size_t first = d.Frames();
    EXPECT_GT(first, 0u);
    EXPECT_FALSE(d.log->closed) << "the end leaves the device open, playing what it holds";
    EXPECT_EQ(d.Count(&SinkLog::resets), 0) << "nothing of the end is dropped";

    // The next entry of a list: Close, Open, Play.
    ASSERT_EQ(d.player.Close(), DecoderError::None);
    EXPECT_EQ(d.Count(&SinkLog::resets), 0) << "Close after the end drops nothing";
    d.PlayToTheEnd("cbr128.mp3");
    EXPECT_EQ(d.Count(&SinkLog::made), 1) << "one device for both";
    EXPECT_EQ(d.Count(&SinkLog::rebases), 1);
    EXPECT_EQ(d.Count(&SinkLog::resets), 0);
    EXPECT_EQ(d.Frames(), first) << "the second run is counted from its own start";
    DecoderError e;
    // Were the position counted over the whole life of the device, it would be near 8000 ms here
    // and not the 4000 ms of the file.
    EXPECT_EQ(d.player.CurrentPosMs(e), d.player.LengthMs(e));

    // Restart and ResetPlayerMode after the end keep it too.
    EXPECT_TRUE(d.player.ResetPlayerMode(e));
    // Restart takes no byte of its own and reports its end through the one given to Play, so that
    // one is cleared first.
    d.ended = 0;
    ASSERT_EQ(d.player.Restart(), DecoderError::None);
    ASSERT_TRUE(WaitForEnd(d.ended));
    EXPECT_EQ(d.Count(&SinkLog::made), 1);
    EXPECT_EQ(d.Count(&SinkLog::resets), 0);
}

TEST(Device, ADeviceNoRunTakesIsClosedSoonAfter) {
    Device d;
    d.PlayToTheEnd("cbr128.mp3");
    // Gives the device at least two seconds to go, and leaves as soon as it has.
    for (int i = 0; i < 400 && d.Count(&SinkLog::open) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(d.Count(&SinkLog::open), 0);
    EXPECT_TRUE(d.log->closed);
    d.PlayToTheEnd("cbr128.mp3");
    EXPECT_EQ(d.Count(&SinkLog::made), 2) << "a new device for the next run";
}

TEST(Device, AKeptDeviceIsFedUntilARunTakesItOrItCloses) {
    Device d;
    d.PlayToTheEnd("cbr128.mp3");
    // Polls instead of sleeping a fixed time, so a slow machine gets at least 200 ms to reach
    // three feeds.
    for (int i = 0; i < 200 && d.Count(&SinkLog::feeds) < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(d.Count(&SinkLog::feeds), 3) << "fed every few milliseconds while it waits";

    // Taken by the next run: not fed while the run writes to it.
    ASSERT_EQ(d.player.Close(), DecoderError::None);
    {
        std::lock_guard lock(d.log->mutex);
        // Keeps the coming run inside its first write, so the feeds can be counted while the run
        // surely owns the device.
        d.log->hold = true;
    }
    ASSERT_EQ(d.player.OpenFile(Material("cbr128.mp3")), DecoderError::None);
    d.ended = 0;
    ASSERT_EQ(d.player.Play(0, 0, &d.ended), DecoderError::None);
    ASSERT_TRUE(d.log->WaitWrites(1));
    // Read after the first write has arrived, when the run has taken the device. Feeds made before
    // that are legitimate and must not count.
    const int taken = d.Count(&SinkLog::feeds);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(d.Count(&SinkLog::feeds), taken);
    d.log->SetHold(false);
    ASSERT_TRUE(WaitForEnd(d.ended));

    // Closed when its time is up, and not fed after that.
    for (int i = 0; i < 400 && d.Count(&SinkLog::open) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(d.Count(&SinkLog::open), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Declared after d and so released first: the player is not destroyed with the mutex held.
    std::lock_guard lock(d.log->mutex);
    EXPECT_FALSE(d.log->fedWhenDone);
}

TEST(Device, AnotherFormatOpensANewDeviceBeforeTheOldOneGoes) {
    Device d;
    d.PlayToTheEnd("cbr128.mp3");
    ASSERT_EQ(d.player.Close(), DecoderError::None);
    d.PlayToTheEnd("mpeg2_22k.mp3");
    EXPECT_EQ(d.Count(&SinkLog::made), 2);
    EXPECT_EQ(d.Count(&SinkLog::open), 1) << "the 44.1 kHz device has gone";
    // The second run started on a device of its own and did not follow on the first one.
    EXPECT_EQ(d.Count(&SinkLog::rebases), 0);
}

TEST(Device, StopCloseAndSeekCutAtOnce) {
    const struct {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so one loop runs the same
        // check for all three ways to cut.
        DecoderError (*cut)(Player&);
    } cases[] = {
        {"Stop", [](Player& p) { return p.Stop(); }},
        {"Close", [](Player& p) { return p.Close(); }},
        {"Seek", [](Player& p) { return p.Seek(100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        ASSERT_EQ(d.player.OpenFile(Material("cbr128.mp3")), DecoderError::None);
        d.log->SetHold(true);
        ASSERT_EQ(d.player.Play(0, 0, &d.ended), DecoderError::None);
        // Makes sure that something has been written before the cut; otherwise there might be
        // nothing to drop.
        ASSERT_TRUE(d.log->WaitWrites(1));
        ASSERT_EQ(c.cut(d.player), DecoderError::None);
        EXPECT_EQ(d.Count(&SinkLog::resets), 1) << "what was queued is dropped";
        d.log->SetHold(false);
        // The Close case is closed already, and a second Close would answer WrongMode. Stop and
        // Seek leave the file open.
        if (d.player.Mode() != PlayerMode::Closed) {
            ASSERT_EQ(d.player.Close(), DecoderError::None);
        }
        d.PlayToTheEnd("cbr128.mp3");
        EXPECT_EQ(d.Count(&SinkLog::made), 1) << "the device stays open after the cut";
    }
}

TEST(Device, APausedCutLeavesTheDeviceRunningForTheNextRun) {
    Device d;
    ASSERT_EQ(d.player.OpenFile(Material("cbr128.mp3")), DecoderError::None);
    d.log->SetHold(true);
    ASSERT_EQ(d.player.Play(0, 0, &d.ended), DecoderError::None);
    ASSERT_TRUE(d.log->WaitWrites(1));
    // The argument tells whether to resume: false pauses, true goes on.
    ASSERT_EQ(d.player.Pause(false), DecoderError::None);
    d.log->SetHold(false);
    ASSERT_EQ(d.player.Stop(), DecoderError::None);
    // Stop resumes the paused device once; left paused, it would not play what the next run
    // writes.
    EXPECT_EQ(d.Count(&SinkLog::resumes), 1);
    d.PlayToTheEnd("cbr128.mp3");
    EXPECT_GT(d.Frames(), 0u);
}
