/*
 * Checks ui::Timer and the numbered ui::WindowTimers while the platform runs for a set time or
 * until a condition holds. Handlers count or record ticks in local variables, which the test reads
 * once the platform returns. The harder cases are handlers that stop, destroy or throw out of
 * their own timer.
 */
#include "test_platform.h"

#include "sys/exception.h"
#include "ui/application.h"
#include "ui/timer.h"
#include "ui/window_timers.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

class TimerTest : public ::testing::Test {
protected:
    // Drops boxes left by earlier tests, so that boxes[0] below comes from the current one.
    void SetUp() override { Platform::Get().TakeMessageBoxes(); }
    Platform& platform = Platform::Get();
};

TEST_F(TimerTest, FiresRepeatedlyWhileEnabled) {
    ui::Timer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](ui::Component& sender) {
        EXPECT_EQ(&sender, &timer);
        ++ticks;
    };
    timer.SetInterval(20);
    // Waits for a count and not for exact times, so a slow machine still passes.
    EXPECT_TRUE(platform.RunUntil([&] { return ticks >= 3; }, 3000));
    timer.SetEnabled(false);
    int stopped = ticks;
    platform.RunFor(100);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(TimerTest, IntervalZeroNeverFiresAndNegativeIsRefused) {
    ui::Timer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](ui::Component&) { ++ticks; };
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    // The refused value leaves the earlier interval of 0 in place.
    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    platform.RunFor(100);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, HandlerCanDisableOrDestroyItsOwnTimer) {
    ui::Timer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(10);
    timer.OnTimer = [&](ui::Component&) {
        ++ticks;
        timer.SetEnabled(false);
    };
    EXPECT_TRUE(platform.RunUntil([&] { return ticks > 0; }, 3000));
    // Ten intervals long, enough for a tick that should not come.
    platform.RunFor(100);
    EXPECT_EQ(ticks, 1);

    auto* owner = new ui::Component(nullptr);
    auto* doomed = new ui::Timer(owner);
    doomed->SetInterval(10);
    bool gone = false;
    doomed->OnTimer = [&](ui::Component&) {
        // Deleting the owner also destroys the timer whose handler is running. The next line still
        // uses the lambda's captures, so the handler itself must outlive the timer until it
        // returns.
        delete owner;
        gone = true;
    };
    EXPECT_TRUE(platform.RunUntil([&] { return gone; }, 3000));
    platform.RunFor(50);
}

TEST_F(TimerTest, RaisingTickGoesToTheErrorBoxAndTheTimerKeepsRunning) {
    ui::Timer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(10);
    timer.OnTimer = [&](ui::Component&) {
        ++ticks;
        throw sys::Exception("tick failed");
    };
    EXPECT_TRUE(platform.RunUntil([&] { return ticks >= 2; }, 3000));
    timer.SetEnabled(false);
    auto boxes = platform.TakeMessageBoxes();
    // At least two, since another tick may arrive before the timer is disabled.
    ASSERT_GE(boxes.size(), 2u);
    // The box adds the closing full stop; the exception text has none.
    EXPECT_EQ(boxes[0].text, "tick failed.");
    EXPECT_EQ(boxes[0].caption, ui::Application::Instance().Title());
}

TEST_F(TimerTest, NumberedWindowTimersStartStopAndReportTheirNumber) {
    ui::WindowTimers timers;
    std::vector<int> fired;
    timers.OnTimer = [&](int number) {
        fired.push_back(number);
        timers.Stop(number);
    };
    timers.Start(1, 10);
    timers.Start(2, 10);
    timers.Start(2, 0); // an interval of 0 stops it
    EXPECT_TRUE(timers.IsRunning(1));
    EXPECT_FALSE(timers.IsRunning(2));
    EXPECT_TRUE(platform.RunUntil([&] { return !fired.empty(); }, 3000));
    platform.RunFor(50);
    // One entry shows both that timer 1 stopped within its own tick and that timer 2 never fired.
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_FALSE(timers.IsRunning(1));
}

} // namespace
} // namespace test
