// Two components on one decoder library, as two player windows have it: the
// library's one init and one open stream are shared, and each component's
// view of its own stream stays true while the other opens, plays and goes.
#include "player_fixture.h"

#include <memory>

namespace test {
namespace {

class SharingTest : public PlayerTest {
protected:
    SharingTest() {
        other.SetUseTimer(true);
        other.SetTimerFreq(500);
        other.SetStreamName("b.mp3");
        other.SetPathToDLL("C:\\Prog\\");
    }
    std::unique_ptr<TQuavelPlayer> Make(const std::string& stream) {
        auto p = std::make_unique<TQuavelPlayer>(nullptr);
        p->SetUseTimer(true);
        p->SetTimerFreq(500);
        p->SetStreamName(stream);
        p->SetPathToDLL("C:\\Prog\\");
        return p;
    }
    TQuavelPlayer other{nullptr};
};

TEST_F(SharingTest, TheLibraryIsInitialisedForTheFirstAndFinishedForTheLast) {
    player.LoadDecoder();
    other.LoadDecoder();
    EXPECT_EQ(decoder.Calls(), "init");
    EXPECT_EQ(env.Services().LoadedModuleCount(), 2);
    player.UnloadDecoder();
    EXPECT_EQ(decoder.Calls(), "init") << "the other component still uses the library";
    other.UnloadDecoder();
    EXPECT_EQ(decoder.Calls(), "init deinit");
    EXPECT_EQ(env.Services().LoadedModuleCount(), 0);
    // A later load starts the library afresh.
    other.LoadDecoder();
    EXPECT_EQ(decoder.Calls(), "init deinit init");
}

TEST_F(SharingTest, AStreamReplacedByAnotherComponentsIsClosedQuietly) {
    int posUpdates = 0, replaced = 0;
    player.OnPosUpdate = [&](std::int32_t, std::int32_t) { ++posUpdates; };
    player.OnStreamReplaced = [&](ui::Component& sender) {
        EXPECT_EQ(&sender, &player);
        ++replaced;
    };
    player.LoadDecoder();
    other.LoadDecoder();
    player.Play();
    EXPECT_EQ(replaced, 0);
    other.Play(); // the library's one stream is now the other's
    EXPECT_EQ(replaced, 1);
    decoder.ClearCalls();
    posUpdates = 0;

    EXPECT_FALSE(player.Paused());
    EXPECT_EQ(player.PlayedXTimes(), 0);
    Advance(2000);
    EXPECT_EQ(posUpdates, 0) << "the replaced stream reports no position";
    // What the replaced component does leaves the other's stream alone.
    player.Seek(100);
    player.SetStreamName("c.mp3");
    EXPECT_EQ(Raised([&] { player.Stop(); }), (RaisedError{"Некорректный режим", 2}));
    player.UnloadDecoder();
    EXPECT_EQ(decoder.Count("Seek"), 0);
    EXPECT_EQ(decoder.Count("Close"), 0);
    EXPECT_EQ(decoder.Count("deinit"), 0);
    EXPECT_EQ(decoder.Count("GetCurrentPos"), 4) << "the other's polls go on";
    other.Seek(200);
    EXPECT_EQ(decoder.Count("Seek"), 1);
}

TEST_F(SharingTest, AComponentLeftAloneGoesOnAsIfAlone) {
    int posUpdates = 0;
    player.OnPosUpdate = [&](std::int32_t, std::int32_t) { ++posUpdates; };
    player.LoadDecoder();
    other.LoadDecoder();
    other.Play();
    other.UnloadDecoder(); // the other window closes
    decoder.ClearCalls();

    EXPECT_TRUE(player.IsLibraryLoaded());
    player.Play();
    Advance(1000);
    EXPECT_EQ(decoder.Calls().find("Open(\"a.mp3\",0)"), 0u);
    EXPECT_EQ(decoder.Count("Play"), 1);
    EXPECT_EQ(decoder.Count("init"), 0);
    EXPECT_GE(posUpdates, 3);
}

TEST_F(SharingTest, DestroyingTheComponentThatPlaysEndsTheLibrarysStream) {
    player.LoadDecoder();
    auto playing = Make("b.mp3");
    playing->LoadDecoder();
    playing->Play();
    decoder.ClearCalls();
    playing.reset();
    // deinit ends the stream without a Close, which would wait for it.
    EXPECT_EQ(decoder.Calls(), "deinit");
    EXPECT_EQ(env.Services().LoadedModuleCount(), 1);
    // The one left starts the library again.
    player.UnloadDecoder();
    player.LoadDecoder();
    EXPECT_EQ(decoder.Count("init"), 1);
}

} // namespace
} // namespace test
