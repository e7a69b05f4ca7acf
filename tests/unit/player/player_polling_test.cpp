// The polling timer under the virtual clock: its interval, the position
// reports, the end of play and OnPlayEnd, and IsPlayEnded.
#include "player_fixture.h"
#include "player_steps.h"

#include <chrono>
#include <thread>

namespace test {
namespace {

// Each case sets the timer properties, loads, and only then applies its late change, so the polls
// counted show which values were in force at the load.
TEST_F(PlayerTest, TheIntervalIsTakenWhenTheDecoderIsLoaded) {
    const struct {
        const char* name;
        bool useTimer;
        int freq;
        std::function<void(TQuavelPlayer&)> afterLoad;
        // The start polls once and each full interval once more: 500 ms gives polls at 0, 500 and
        // 1000, so 3; 100 ms gives 1 + 10 = 11.
        int polls; // GetCurrentPos calls in the first 1000 ms after Play
    } cases[] = {
        {"window values", true, 500, [](TQuavelPlayer&) {}, 3},
        {"a later TimerFreq is not taken", true, 500, [](TQuavelPlayer& p) { p.SetTimerFreq(100); },
         3},
        {"UseTimer off: no polling at all", false, 500, [](TQuavelPlayer&) {}, 0},
        {"UseTimer on too late", false, 500, [](TQuavelPlayer& p) { p.SetUseTimer(true); }, 0},
        {"UseTimer off later: no polling", true, 500,
         [](TQuavelPlayer& p) { p.SetUseTimer(false); }, 0},
        {"a negative frequency never polls", true, -1, [](TQuavelPlayer&) {}, 0},
        {"faster", true, 100, [](TQuavelPlayer&) {}, 11},
    };
    for (const auto& c : cases) {
        player.SetUseTimer(c.useTimer);
        player.SetTimerFreq(c.freq);
        Load();
        c.afterLoad(player);
        player.Play();
        Advance(1000);
        EXPECT_EQ(decoder.Count("GetCurrentPos"), c.polls) << c.name;
        player.UnloadDecoder();
        // Unloading leaves the timer to notice at its next tick that it has nothing to do, so the
        // clock must run on for at least one interval before the timers are counted.
        Advance(1000);
        EXPECT_EQ(env.Backend().TimerCount(), 0u) << c.name << ": the timer switched itself off";
    }
}

// The second load comes before the old 500 ms timer has ticked again. One poll at the start and
// five at 200 ms steps make 6; a surviving old timer would add polls and a second timer.
TEST_F(PlayerTest, ReloadingKeepsOneTimerWithTheNewInterval) {
    Load();
    player.Play();
    player.UnloadDecoder();
    player.SetTimerFreq(200);
    Load();
    player.Play();
    Advance(1000);
    EXPECT_EQ(decoder.Count("GetCurrentPos"), 6);
    EXPECT_EQ(env.Backend().TimerCount(), 1u);
}

// Only a position above the length turns into zero: 4001 of 4000 is reported as 0, while 4000
// itself and the negative -3 pass unchanged.
TEST_F(PlayerTest, APositionBeyondTheLengthIsReportedAsZero) {
    const struct {
        std::int32_t length, position, reported;
    } cases[] = {
        {4000, 1500, 1500}, {4000, 4000, 4000}, {4000, 4001, 0},
        {0, 5, 0},          {0, 0, 0},          {4000, -3, -3},
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
    player.OnPosUpdate = [&](std::int32_t pos, std::int32_t len) { reports.push_back({pos, len}); };
    Load();
    for (const auto& c : cases) {
        decoder.SetResult("GetLength", c.length);
        decoder.SetResult("GetCurrentPos", c.position);
        reports.clear();
        // After Close, Play opens the stream again and so reads the length set for this case.
        player.Play();
        EXPECT_EQ(player.StreamLength(), c.length);
        // Fatal on failure, because the next check indexes the first report.
        ASSERT_EQ(reports.size(), 1u) << "one report at the start";
        EXPECT_EQ(reports[0], std::make_pair(c.reported, c.length)) << c.position;
        player.Close();
    }
}

TEST_F(PlayerTest, TheEndIsReportedAfterTheLastPositionWithPollingAlreadyOff) {
    std::vector<std::string> events;
    player.OnPosUpdate = [&](std::int32_t pos, std::int32_t) {
        events.push_back("pos " + std::to_string(pos));
    };
    player.OnPlayEnd = [&](ui::Component& sender) {
        EXPECT_EQ(&sender, &player);
        // The handler must find everything about the finished play settled: polling off, the byte
        // cleared, and the playing state left, so that Stop raises. Only then may it start another
        // play.
        EXPECT_FALSE(PollingTimer()->Enabled());
        EXPECT_EQ(*decoder.EndFlag(), 0) << "cleared before the handler";
        EXPECT_EQ(Raised([&] { player.Stop(); }), (RaisedError{"Некорректный режим", 2}))
            << "no longer playing";
        events.push_back("end");
    };
    decoder.SetResult("GetLength", 4000);
    Load();
    // Set before Play, which reports a position at once and not after the first interval.
    decoder.SetResult("GetCurrentPos", 100);
    player.Play();
    decoder.SetResult("GetCurrentPos", 3990);
    Advance(500);
    // The position and the byte are both set between two ticks, so the tick that sees the end must
    // first report 4000 and then raise OnPlayEnd.
    decoder.SetResult("GetCurrentPos", 4000);
    decoder.EndPlayback();
    Advance(500);
    // Extra time in which a timer still alive would add a further report or a second end.
    Advance(2000);
    EXPECT_EQ(events, (std::vector<std::string>{"pos 100", "pos 3990", "pos 4000", "end"}));
    EXPECT_EQ(env.Backend().TimerCount(), 0u);
}

TEST_F(PlayerTest, TheEndIsSeenWhenItIsDueNotAtTheNextPoll) {
    int ends = 0;
    player.OnPlayEnd = [&](ui::Component&) { ++ends; };
    decoder.SetResult("GetLength", 4000);
    player.SetEndPos(4000);
    Load();
    decoder.SetResult("GetCurrentPos", 3000);
    player.Play();
    decoder.SetResult("GetCurrentPos", 3700);
    // This poll finds 3700 of 4000, so the end is due 300 ms later, well before the next poll at
    // 500 ms.
    Advance(500);
    decoder.ClearCalls();
    // Stops 10 ms short of the due time; the 20 ms further down carry the clock 10 ms past it.
    Advance(290);
    EXPECT_EQ(ends, 0);
    decoder.SetResult("GetCurrentPos", 4000);
    decoder.EndPlayback();
    Advance(20);
    EXPECT_EQ(ends, 1) << "seen 310 ms after the last poll, not 500";
    EXPECT_EQ(decoder.Calls(), "GetCurrentPos") << "the checks before ask the library nothing";
    Advance(1000);
    EXPECT_EQ(env.Backend().TimerCount(), 0u);
}

// At 3900 of 4000 only 100 ms remain, so a watch that ran on during the pause would fall due
// within the 1000 ms. The single timer counted then is the polling one.
TEST_F(PlayerTest, TheEndWatchWaitsWhilePausedAndEndsWithStop) {
    decoder.SetResult("GetLength", 4000);
    Load();
    decoder.SetResult("GetCurrentPos", 3900);
    player.Play();
    player.Pause(true);
    Advance(1000);
    EXPECT_EQ(env.Backend().TimerCount(), 1u) << "only the polling while paused";
    player.Pause(false);
    Advance(500);
    player.Stop();
    // Stop does not have to remove the timers itself; this second gives them the ticks in which
    // they switch themselves off.
    Advance(1000);
    EXPECT_EQ(env.Backend().TimerCount(), 0u);
}

// The end tick switches polling off before it calls the handler, so Play inside the handler has to
// switch it on again, and the tick must not undo that when the handler returns.
TEST_F(PlayerTest, RestartingFromOnPlayEndKeepsPolling) {
    int ends = 0;
    player.OnPlayEnd = [&](ui::Component&) {
        ++ends;
        player.Play();
    };
    Load();
    player.Play();
    decoder.EndPlayback();
    decoder.ClearCalls();
    Advance(500);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(decoder.Calls(), "GetCurrentPos Restart GetCurrentPos")
        << "the end tick, the restart and its own tick";
    EXPECT_EQ(player.PlayedXTimes(), 3);
    EXPECT_TRUE(PollingTimer()->Running());
    decoder.ClearCalls();
    Advance(500);
    EXPECT_EQ(decoder.Calls(), "GetCurrentPos");
    // Restart cleared the byte; had it stayed set, this poll would have counted a second end.
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerTest, WithoutOnPlayEndTheByteStaysSetForIsPlayEnded) {
    // Only the low byte of the answer matters: 0x301 has 1 there and means ended, 0x100 further
    // down has 0 and means not ended.
    decoder.SetResult("ResetPlayerMode", 0x301);
    EXPECT_EQ(Raised([&] { player.IsPlayEnded(); }),
              (RaisedError{"MPEG библиотека не считана", 0}));
    Load();
    player.Play();
    decoder.ClearCalls();
    // While the byte is clear the answer is false without a library call; ResetPlayerMode is asked
    // only once the byte is set.
    EXPECT_FALSE(player.IsPlayEnded());
    EXPECT_EQ(decoder.Calls(), "") << "nothing asked before the end";

    decoder.EndPlayback();
    Advance(500);
    EXPECT_EQ(env.Backend().TimerCount(), 0u);
    EXPECT_EQ(*decoder.EndFlag(), 1);
    decoder.ClearCalls();
    // Asking does not use the end up: the second call asks the library again and gives the same
    // answer.
    EXPECT_TRUE(player.IsPlayEnded());
    EXPECT_TRUE(player.IsPlayEnded());
    EXPECT_EQ(decoder.Calls(), "ResetPlayerMode ResetPlayerMode");
    decoder.SetResult("ResetPlayerMode", 0x100);
    EXPECT_FALSE(player.IsPlayEnded()) << "the low byte counts";

    decoder.SetError("ResetPlayerMode", 1);
    EXPECT_EQ(Raised([&] { player.IsPlayEnded(); }),
              (RaisedError{"Ошибка внутреннего декодера", 1}));
    decoder.ClearErrors();

    decoder.ClearCalls();
    player.Play();
    EXPECT_EQ(decoder.Calls(), "Restart GetCurrentPos");
    EXPECT_EQ(*decoder.EndFlag(), 0) << "Restart clears the byte";
    EXPECT_FALSE(player.IsPlayEnded());
}

// With no timer to notice the end, IsPlayEnded itself must take the component out of the playing
// state, so that the next Play goes through Restart.
TEST_F(PlayerTest, IsPlayEndedEndsPlayingWithoutTheTimer) {
    player.SetUseTimer(false);
    decoder.SetResult("ResetPlayerMode", 1);
    Load();
    player.Play();
    decoder.EndPlayback();
    EXPECT_TRUE(player.IsPlayEnded());
    decoder.ClearCalls();
    player.Play();
    EXPECT_EQ(decoder.Calls(), "Restart") << "no longer playing; no polling either";
}

TEST_F(PlayerTest, PollingGoesOnWhilePausedAndStopsAfterStopOrClose) {
    decoder.SetResult("GetCurrentPos", 700);
    std::vector<std::int32_t> positions;
    player.OnPosUpdate = [&](std::int32_t pos, std::int32_t) { positions.push_back(pos); };
    decoder.SetResult("GetLength", 4000);
    Load();
    // The second pass starts from a stopped stream, the third word of the first pass, and must
    // give the same reports: one at the start and two in the paused second.
    for (const char* stop : {"stop", "close"}) {
        positions.clear();
        RunSteps(player, decoder, "play pause");
        Advance(1000);
        EXPECT_EQ(positions, (std::vector<std::int32_t>{700, 700, 700}));
        RunSteps(player, decoder, std::string("resume ") + stop);
        decoder.ClearCalls();
        Advance(500);
        EXPECT_EQ(decoder.Calls(), "") << stop << ": the next tick switches the timer off";
        EXPECT_FALSE(PollingTimer()->Enabled());
    }
}

TEST_F(PlayerTest, AFailingPositionIsReportedByTheFrameworkAndPollingGoesOn) {
    Load();
    decoder.SetError("GetCurrentPos", 1);
    // The first tick runs inside Play, so its error reaches the caller, although the stream is
    // already playing and polling is on.
    EXPECT_EQ(Raised([&] { player.Play(); }), (RaisedError{"Ошибка внутреннего декодера", 1}))
        << "from the tick right after the start";
    EXPECT_EQ(player.PlayedXTimes(), 2) << "the start itself succeeded";
    EXPECT_TRUE(PollingTimer()->Enabled());

    env.Backend().ClearMessageBoxes();
    // This tick has no caller to raise to, so the framework shows the error in a message box, with
    // a full stop added to the text.
    Advance(500);
    ASSERT_EQ(env.Backend().MessageBoxes().size(), 1u);
    EXPECT_EQ(env.Backend().MessageBoxes()[0].text, "Ошибка внутреннего декодера.");
    decoder.ClearErrors();
    decoder.ClearCalls();
    Advance(500);
    EXPECT_EQ(decoder.Calls(), "GetCurrentPos");
    EXPECT_EQ(env.Backend().MessageBoxes().size(), 1u);
}

// The byte is set on another thread, while the polls that look at it run inside Advance.
TEST_F(PlayerTest, TheLibrarysThreadEndsPlayback) {
    int ends = 0;
    player.OnPlayEnd = [&](ui::Component&) { ++ends; };
    Load();
    player.Play();
    std::thread library([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        decoder.EndPlayback();
    });
    // Each turn moves the virtual clock by one poll and sleeps 1 ms of real time, so that the
    // other thread gets to its call; the limit of 2000 turns keeps a lost end from hanging the
    // test.
    for (int i = 0; i < 2000 && ends == 0; ++i) {
        Advance(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Joined before the checks, since destroying a joinable std::thread ends the program.
    library.join();
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace test
