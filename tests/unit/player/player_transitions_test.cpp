// The operations from every state: which library entries they call, what
// they raise, and the paused flag and start counter they leave.
#include "player_fixture.h"
#include "player_steps.h"

#include <sstream>

namespace test {
namespace {

// Expected calls use the format of Calls(), which drops LastError. These strings are built at
// start-up and must stay above kTransitions, which joins them.
const std::string kOpenA = "Open(\"a.mp3\",0) GetLength";
// The full start sequence, expected for the first play of an opened stream; later starts of the
// same stream expect kRestart instead.
const std::string kFirstStart =
    "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) Play(0,13000) GetCurrentPos";
const std::string kRestart = "Restart GetCurrentPos";
const RaisedError kNotLoaded{"MPEG библиотека не считана", 0};
// Comes from two places: with "open" then "pause" the player raises it with no library call, while
// "open" then "restart" raises it after the decoder has refused the recorded Restart.
const RaisedError kWrongMode{"Некорректный режим", 2};

// One row: setup is a list of steps run before recording starts, step is the operation under test,
// and an empty raised means it must not raise. googletest finds PrintTo through argument-dependent
// lookup, so a failure shows the steps instead of raw bytes.
struct Transition {
    const char* setup;
    const char* step;
    std::string calls;
    std::optional<RaisedError> raised;
    bool paused;
    int playedXTimes;
    friend void PrintTo(const Transition& t, std::ostream* os) {
        *os << '"' << t.setup << "\" then " << t.step;
    }
};

// The start counter reads 0 with no stream, 1 once opened, and grows by one with each start. For
// "open play stop" then "play": opening gives 1, the first start 2, Stop leaves 2, and Restart
// makes 3. A resume by Play sends Pause(1) and counts no start, so "open play pause" then "play"
// stays at 2.
const Transition kTransitions[] = {
    // Play
    {"", "play", kOpenA + " " + kFirstStart, {}, false, 2},
    {"open play", "play", "", {}, false, 2},
    {"open play stop", "play", kRestart, {}, false, 3},
    {"open play pause", "play", "Pause(1)", {}, false, 2},
    {"open play end tick", "play", kRestart, {}, false, 3},
    {"open play rename", "play", "Open(\"b.mp3\",0) GetLength " + kFirstStart, {}, false, 2},
    {"autoplay", "open", kOpenA + " " + kFirstStart, {}, false, 2},
    {"autoplay", "play", kOpenA + " " + kFirstStart, {}, false, 2},
    // A track that ends while paused keeps the paused flag: Play only clears it.
    {"open play pause end tick", "play", "", {}, false, 2},
    {"open play pause end tick play", "play", kRestart, {}, false, 3},
    // Pause
    {"open play", "pause", "Pause(0)", {}, true, 2},
    {"open play pause", "resume", "Pause(1)", {}, false, 2},
    {"open", "resume", "", {}, false, 1},
    {"open", "pause", "", kWrongMode, false, 1},
    {"", "pause", "", kWrongMode, false, 0},
    {"", "resume", "", {}, false, 0},
    {"open play end", "pause", "", kWrongMode, false, 2},
    {"open play pause end", "resume", "", {}, false, 2},
    // Stop
    {"open play", "stop", "Stop", {}, false, 2},
    {"open play pause", "stop", "Stop", {}, false, 2},
    {"", "stop", "", kWrongMode, false, 0},
    {"open", "stop", "", kWrongMode, false, 1},
    {"open play end", "stop", "", kWrongMode, false, 2},
    // The first start clears a byte left set by an earlier stream.
    {"open play end tick open play", "stop", "Stop", {}, false, 2},
    // Restart
    // The library refuses a Restart before the first Play; nothing changes.
    {"open", "restart", "Restart", kWrongMode, false, 1},
    {"open play pause", "restart", kRestart, {}, true, 3},
    {"open play end", "restart", kRestart, {}, false, 3},
    {"", "restart", "", kWrongMode, false, 0},
    // Open, close, a new name, seek
    {"open play", "open", "Close " + kOpenA, {}, false, 1},
    {"open play pause", "close", "Close", {}, false, 0},
    {"open play", "rename", "Close", {}, false, 0},
    {"open", "seek", "Seek(1500)", {}, false, 1},
    {"", "seek", "Seek(1500)", {}, false, 0},
};

class Transitions : public PlayerTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(Transitions, CallTheLibraryAndLeaveTheFlags) {
    const Transition& t = GetParam();
    Load();
    RunSteps(player, decoder, t.setup);
    // Drops the calls made by loading and setup, so the comparison below sees only what the step
    // itself sends.
    decoder.ClearCalls();
    EXPECT_EQ(Raised([&] { RunSteps(player, decoder, t.step); }), t.raised);
    EXPECT_EQ(decoder.Calls(), t.calls);
    EXPECT_EQ(player.Paused(), t.paused);
    EXPECT_EQ(player.PlayedXTimes(), t.playedXTimes);
}

INSTANTIATE_TEST_SUITE_P(Table, Transitions, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) {
                             // googletest wants unique names without spaces. The zero-based index
                             // keeps rows apart: the second row becomes open_play_then_play_1.
                             std::string name = std::string(info.param.setup) + "_then_" +
                                                info.param.step + "_" + std::to_string(info.index);
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST_F(PlayerTest, EveryOperationNeedsTheLibraryButStopChecksTheStateFirst) {
    const struct {
        const char* name;
        std::function<void()> call;
        std::optional<RaisedError> raised;
    } cases[] = {
        {"OpenStream", [&] { player.OpenStream(); }, kNotLoaded},
        {"Play", [&] { player.Play(); }, kNotLoaded},
        {"Pause(true)", [&] { player.Pause(true); }, kNotLoaded},
        {"Pause(false)", [&] { player.Pause(false); }, kNotLoaded},
        {"Stop", [&] { player.Stop(); }, kWrongMode},
        {"Restart", [&] { player.Restart(); }, kNotLoaded},
        {"Close", [&] { player.Close(); }, kNotLoaded},
        {"Seek", [&] { player.Seek(10); }, kNotLoaded},
        {"SetSoundDevice", [&] { player.SetSoundDevice(1); }, kNotLoaded},
        {"GetFrequency", [&] { player.GetFrequency(); }, kNotLoaded},
        {"GetBitrate", [&] { player.GetBitrate(); }, kNotLoaded},
        {"GetStereoMode", [&] { player.GetStereoMode(); }, kNotLoaded},
        {"GetPlayerMode", [&] { player.GetPlayerMode(); }, kNotLoaded},
        {"GetCurrentPos", [&] { player.GetCurrentPos(); }, kNotLoaded},
        {"GetLength", [&] { player.GetLength(); }, kNotLoaded},
        {"IsPlayEnded", [&] { player.IsPlayEnded(); }, kNotLoaded},
        {"PlayerPriority", [&] { player.SetPlayerPriority(TPlayPriority::Idle); }, {}},
        {"TimerTick", [&] { player.TimerTick(player); }, {}},
    };
    // The second pass loads and unloads first, to prove that unloading brings back the same
    // answers as never having loaded.
    for (const char* before : {"never loaded", "unloaded"}) {
        if (std::string(before) == "unloaded") {
            player.LoadDecoder();
            player.UnloadDecoder();
        }
        decoder.ClearCalls();
        for (const auto& c : cases)
            EXPECT_EQ(Raised(c.call), c.raised) << c.name << ", " << before;
        EXPECT_EQ(decoder.AllCalls(), "") << before;
        // Stays 0 even though the error raised by Stop carries code 2.
        EXPECT_EQ(player.LastErrorCode(), 0);
        EXPECT_EQ(player.PlayerPriority(), TPlayPriority::Idle) << "only stored";
    }
}

TEST_F(PlayerTest, EveryEntryButDeinitIsFollowedByLastError) {
    // A scripted result replaces the one worked out from the state, so ResetPlayerMode answers 1
    // in any state; a call to it is still recorded.
    decoder.SetResult("ResetPlayerMode", 1);
    player.LoadDecoder();
    RunSteps(player, decoder, "open play pause resume seek");
    player.GetFrequency();
    player.GetBitrate();
    player.GetStereoMode();
    player.GetPlayerMode();
    player.SetPlayerPriority(TPlayPriority::Highest);
    player.SetSoundDevice(2);
    RunSteps(player, decoder, "stop play end");
    EXPECT_TRUE(player.IsPlayEnded());
    RunSteps(player, decoder, "close unload");

    // Splitting at spaces gives one call per token only because the recorded arguments contain
    // none: Play(0,13000) stays whole.
    std::istringstream calls(decoder.AllCalls());
    std::vector<std::string> list;
    for (std::string call; calls >> call;)
        list.push_back(call);
    // The loop below compares each call with its successor and so stops before the last one; this
    // pins that last call as deinit.
    ASSERT_EQ(list.back(), "deinit");
    // The comparison works both ways: a Stop without a LastError after it fails, and so does an
    // init with one.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == "LastError") continue;
        // init succeeded here, so its code is not asked for.
        const bool checked = list[i] != "init" && list[i] != "deinit";
        EXPECT_EQ(list[i + 1] == "LastError", checked) << i << ": " << list[i];
    }
}

TEST_F(PlayerTest, GettersAnswerTheirOwnEntry) {
    // In 0x7701 the low byte is 1 and higher bits are set too; the expected 1 proves that those
    // bits do not reach the answer.
    const struct {
        const char* entry;
        std::int32_t result;
        std::function<std::int32_t()> get;
        std::int32_t answer;
    } cases[] = {
        {"GetFrequency", 44100, [&] { return player.GetFrequency(); }, 44100},
        {"GetBitrate", 128000, [&] { return player.GetBitrate(); }, 128000},
        {"GetStereoMode", 0x7701, [&] { return std::int32_t{player.GetStereoMode()}; }, 1},
        {"GetPlayerMode", ModePaused, [&] { return player.GetPlayerMode(); }, 4},
        {"GetCurrentPos", 1234, [&] { return player.GetCurrentPos(); }, 1234},
        {"GetLength", 4000, [&] { return player.GetLength(); }, 4000},
    };
    Load();
    player.OpenStream();
    for (const auto& c : cases) {
        // Each entry in the table first answers -7, then the tested one gets its own value, so a
        // getter that asks another of these entries returns -7.
        for (const auto& other : cases)
            decoder.SetResult(other.entry, -7);
        decoder.SetResult(c.entry, c.result);
        decoder.ClearCalls();
        EXPECT_EQ(c.get(), c.answer) << c.entry;
        EXPECT_EQ(decoder.Calls(), c.entry);
    }
}

} // namespace
} // namespace test
