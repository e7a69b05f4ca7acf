// The component's events as handlers really use them: a handler that unhooks
// or replaces itself, one that opens the next track, one that destroys the
// component, one that raises; and the failure paths around them.
#include "player_fixture.h"
#include "player_steps.h"

#include <memory>
#include <stdexcept>

namespace test {
namespace {

const RaisedError kCannotOpen{"Не могу открыть этот файл!", 0};

// A label big enough that a handler holding it lives on the heap, where a
// handler destroyed while it runs shows under the address sanitizer.
const std::string kLabel = "a handler with a label too long to be stored in place";

TEST_F(PlayerTest, HandlersThatUnhookThemselvesRunToTheirEnd) {
    std::vector<std::string> log;
    player.OnPosUpdate = [this, &log, label = kLabel](std::int32_t, std::int32_t) {
        player.OnPosUpdate = nullptr;
        log.push_back("pos " + label);
    };
    player.OnPlayEnd = [this, &log, label = kLabel](ui::Component&) {
        player.OnPlayEnd = nullptr;
        log.push_back("end " + label);
    };
    Load();
    player.Play();
    decoder.EndPlayback();
    Advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"pos " + kLabel, "end " + kLabel}));
    EXPECT_FALSE(player.OnPosUpdate);
    EXPECT_FALSE(player.OnPlayEnd);
}

// The playlist's way: at the end of a track its handler opens and plays the
// next one, and at the last it hands the event to another handler.
TEST_F(PlayerTest, OnPlayEndOpensTheNextTrack) {
    const std::vector<std::string> tracks = {"a.mp3", "b.mp3", "c.mp3"};
    std::vector<std::string> log;
    std::size_t index = 0;
    std::function<void(ui::Component&)> next = [&, tracks, label = kLabel](ui::Component&) {
        log.push_back("end " + tracks[index]);
        if (++index + 1 == tracks.size())
            player.OnPlayEnd = [&, label](ui::Component&) { log.push_back("last " + label); };
        player.SetStreamName(tracks[index]);
        player.Play();
        log.push_back("playing " + player.StreamName());
    };
    player.OnPlayEnd = next;
    Load();
    player.Play();
    for (int track = 0; track < 3; ++track) {
        decoder.EndPlayback();
        decoder.ClearCalls();
        Advance(500);
        if (track == 0) {
            EXPECT_EQ(decoder.Calls(), "GetCurrentPos Close Open(\"b.mp3\",0) GetLength "
                                       "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) "
                                       "Play(0,13000) GetCurrentPos");
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"end a.mp3", "playing b.mp3", "end b.mp3",
                                             "playing c.mp3", "last " + kLabel}));
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EXPECT_EQ(env.Backend().TimerCount(), 0u) << "the last end switched the polling off";
}

// The owner may destroy the component from its own event: nothing of it is
// touched afterwards, neither by the tick nor by the timer.
TEST(PlayerEvents, TheComponentMayBeDestroyedInItsOwnEvents) {
    enum class When { PositionAtTheStart, PositionAtAnAutoPlayOpen, PositionOnATick, End };
    for (const When when : {When::PositionAtTheStart, When::PositionAtAnAutoPlayOpen,
                            When::PositionOnATick, When::End}) {
        SCOPED_TRACE(static_cast<int>(when));
        ui::HeadlessEnvironment env;
        ScriptedDecoder decoder(env.Services());
        auto* player = new TQuavelPlayer(nullptr);
        player->SetUseTimer(true);
        player->SetTimerFreq(500);
        player->SetStreamName("a.mp3");
        bool destroyed = false;
        auto destroy = [&player, &destroyed, label = kLabel] {
            delete player;
            player = nullptr;
            destroyed = !label.empty();
        };
        auto onPosition = [destroy](std::int32_t, std::int32_t) { destroy(); };
        player->LoadDecoder();
        if (when == When::PositionAtTheStart || when == When::PositionAtAnAutoPlayOpen) {
            player->SetAutoPlay(when == When::PositionAtAnAutoPlayOpen);
            player->OnPosUpdate = onPosition;
            player->Play(); // its first tick runs at once, inside the open with AutoPlay
        } else {
            player->Play();
            if (when == When::PositionOnATick)
                player->OnPosUpdate = onPosition;
            else
                player->OnPlayEnd = [destroy](ui::Component&) { destroy(); };
            decoder.EndPlayback();
            env.Backend().Advance(500);
        }
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(env.Backend().TimerCount(), 0u);
        const std::string calls = decoder.Calls();
        EXPECT_EQ(calls.substr(calls.rfind(' ') + 1), "deinit")
            << "the destroyed component unloaded the library";
        env.Backend().Advance(1000);
    }
}

TEST_F(PlayerTest, AnExceptionFromAnEventPassesThroughTheTickToTheErrorBox) {
    const struct {
        const char* name;
        bool fromPlayEnd;
        std::string box;
    } cases[] = {
        {"OnPosUpdate", false, "position failed."},
        {"OnPlayEnd", true, "Некорректный режим."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.OnPosUpdate = nullptr;
        player.OnPlayEnd = nullptr;
        if (c.fromPlayEnd)
            player.OnPlayEnd = [this](ui::Component&) { player.Stop(); }; // no longer playing
        else
            player.OnPosUpdate = [](std::int32_t, std::int32_t) {
                throw std::runtime_error("position failed");
            };
        Load();
        if (c.fromPlayEnd) {
            player.Play();
            decoder.EndPlayback();
        } else {
            EXPECT_THROW(player.Play(), std::runtime_error) << "the tick right after the start";
        }
        env.Backend().ClearMessageBoxes();
        Advance(500);
        ASSERT_EQ(env.Backend().MessageBoxes().size(), 1u);
        EXPECT_EQ(env.Backend().MessageBoxes()[0].text, c.box);
        EXPECT_EQ(PollingTimer()->Enabled(), !c.fromPlayEnd)
            << "the end stops the polling before its handler runs";
        EXPECT_EQ(*decoder.EndFlag(), 0);
        player.UnloadDecoder();
    }
}

TEST_F(PlayerTest, AStreamModeOpenThatFailsLeavesTheComponentLoaded) {
    player.SetFromStream(true);
    player.SetStreamName("");
    Load();
    decoder.SetError("Open", 3);
    EXPECT_EQ(Raised([&] { player.OpenStream(); }), kCannotOpen);
    EXPECT_EQ(decoder.Calls(), "Open(null,1,callbacks)");
    EXPECT_TRUE(player.IsLibraryLoaded());
    EXPECT_EQ(player.PlayedXTimes(), 0);
    EXPECT_EQ(player.StreamLength(), 0);

    decoder.ClearErrors();
    decoder.SetResult("GetLength", 4000);
    EXPECT_EQ(Raised([&] { player.Play(); }), std::nullopt);
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EXPECT_EQ(player.StreamLength(), 4000);
}

TEST_F(PlayerTest, LoadingTheDecoderResetsTheCachedLength) {
    decoder.SetResult("GetLength", 4000);
    Load();
    player.OpenStream();
    EXPECT_EQ(player.StreamLength(), 4000);
    player.UnloadDecoder();
    EXPECT_EQ(player.StreamLength(), 4000) << "unloading leaves it";
    player.LoadDecoder();
    EXPECT_EQ(player.StreamLength(), 0);
}

// The library may end the track between the component's look at the byte and
// its call: it takes the Pause then, and the end comes with the next tick.
TEST_F(PlayerTest, APauseThatTheEndOvertakesIsTakenByTheLibrary) {
    int ends = 0;
    player.OnPlayEnd = [&](ui::Component&) { ++ends; };
    Load();
    player.Play();
    decoder.EndPlayback(ScriptedDecoder::Byte::Later);
    decoder.ClearCalls();
    EXPECT_EQ(Raised([&] { player.Pause(true); }), std::nullopt);
    EXPECT_EQ(decoder.AllCalls(), "Pause(0) LastError");
    EXPECT_TRUE(player.Paused());
    EXPECT_EQ(decoder.State(), MPEGDLL_STATE_ENDED);

    decoder.SetEndByte();
    Advance(500);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.Paused()) << "the end leaves the paused flag";
    decoder.ClearCalls();
    player.Play();
    EXPECT_EQ(decoder.Calls(), "") << "Play only clears the flag";
    EXPECT_FALSE(player.Paused());
    player.Play();
    EXPECT_EQ(decoder.Calls(), "Restart GetCurrentPos");
}

} // namespace
} // namespace test
