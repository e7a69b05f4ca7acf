/*
 * Checks the headless backend's virtual clock and the timers, posted work, idle actions and modal
 * loops that run on it. Time moves when a test calls Advance or when a modal loop has nothing else
 * left to do, so no test waits in real time. The tests measure from the value of Now() at their
 * start and not from zero.
 */
#include "test_platform.h"

#include "headless/headless_environment.h"
#include "sys/system_misc.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class HeadlessClockTest : public ::testing::Test {
protected:
    ui::HeadlessBackend& backend = HeadlessOnly().Backend();
};

TEST_F(HeadlessClockTest, AdvanceFiresDueTimersInTimeOrder) {
    // Each tick notes the time its handler sees, which must be the time it was due and not the end
    // of the advance. Timer a is due at 300 and 600, b at 200, 400 and 600; at 600 a goes first
    // because its interval was set first.
    std::vector<std::pair<char, std::uint64_t>> log;
    ui::Timer a(nullptr), b(nullptr);
    a.OnTimer = [&](ui::Component&) { log.emplace_back('a', backend.Now()); };
    b.OnTimer = [&](ui::Component&) { log.emplace_back('b', backend.Now()); };
    std::uint64_t start = backend.Now();
    a.SetInterval(300);
    b.SetInterval(200);
    backend.Advance(650);
    std::vector<std::pair<char, std::uint64_t>> expected{{'b', start + 200},
                                                         {'a', start + 300},
                                                         {'b', start + 400},
                                                         {'a', start + 600},
                                                         {'b', start + 600}};
    EXPECT_EQ(log, expected) << "ties go to the earlier started timer";
    EXPECT_EQ(backend.Now(), start + 650);
}

TEST_F(HeadlessClockTest, TickThatProcessesMessagesRunsWaitingWorkButNotItself) {
    ui::Timer slow(nullptr), other(nullptr);
    std::vector<std::string> log;
    slow.SetInterval(100);
    other.SetInterval(100);
    // Both timers are due at 100. While this tick processes messages, the posted call and the
    // other timer run inside it, but the tick is not entered a second time.
    slow.OnTimer = [&](ui::Component&) {
        log.push_back("slow-begin");
        ui::Application::Instance().Post([&] { log.push_back("posted"); });
        ui::Application::Instance().ProcessMessages();
        log.push_back("slow-end");
    };
    other.OnTimer = [&](ui::Component&) { log.push_back("other"); };
    backend.Advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"slow-begin", "posted", "other", "slow-end"}));
}

TEST_F(HeadlessClockTest, ModalLoopWaitsForTimersAndIdleActions) {
    ui::Timer timer(nullptr);
    timer.SetInterval(600);
    timer.SetEnabled(false);
    bool closed = false;
    std::uint64_t start = backend.Now();
    // The timer is off until the idle action starts it. No time passes before that, so the loop
    // ends at exactly 600.
    backend.QueueIdleAction([&] { timer.SetEnabled(true); });
    timer.OnTimer = [&](ui::Component&) {
        closed = true;
        timer.SetEnabled(false);
    };
    ui::Application::Instance().RunModalLoop([&] { return closed; });
    EXPECT_EQ(backend.Now(), start + 600);
    // The timer is off again and no idle action waits, so nothing could ever end this loop. It
    // throws instead of running for ever.
    EXPECT_THROW(ui::Application::Instance().RunModalLoop([] { return false; }), std::logic_error);
}

TEST_F(HeadlessClockTest, ModalFormWithARunningTimerReachesIdleWork) {
    // A polling timer runs all the while, as the player's does during
    // playback; the idle action must still come before the clock moves on.
    ui::Timer polling(nullptr);
    polling.SetInterval(500);
    int ticks = 0;
    ui::Form dialog(nullptr);
    polling.OnTimer = [&](ui::Component&) {
        // A guard so that a loop that never reaches idle work ends.
        if (++ticks == 50) dialog.SetModalResult(ui::ModalResult::Abort);
    };
    std::uint64_t start = backend.Now();
    backend.QueueIdleAction([&] { dialog.SetModalResult(ui::ModalResult::Ok); });
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(backend.Now(), start);
    // Later idle work waits for the ticks due now, and the clock moves on
    // only once nothing is left.
    backend.QueueIdleAction([&] {
        // With an interval of 500, an advance of 1000 gives ticks at 500 and 1000, the end
        // included.
        backend.Advance(1000);
        dialog.SetModalResult(ui::ModalResult::Ok);
    });
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(backend.Now(), start + 1000);
}

TEST_F(HeadlessClockTest, TimeOfDayFollowsTheVirtualClock) {
    std::uint32_t before = sys::TimeOfDayMs();
    backend.Advance(1234);
    EXPECT_EQ(sys::TimeOfDayMs() - before, 1234u);
}

} // namespace
} // namespace test
