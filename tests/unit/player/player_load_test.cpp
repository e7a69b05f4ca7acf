// Loading and unloading the decoder library: the path rule, the entries that
// must all be there, a failing init, and what unloading calls.
#include "player_fixture.h"

namespace test {
namespace {

const RaisedError kNotLoaded{"MPEG библиотека не считана", 0};
const RaisedError kCannotLoad{"Can't load MPEG library", 0};

// A backslash is added only to a folder that is not empty and ends in neither a backslash nor a
// colon. After "C:" it would change the meaning, from the drive's current folder to its root.
TEST_F(PlayerTest, PathToDLLGivesTheLibraryPath) {
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\Music\\", "C:\\Music\\mpegdll.dll"},
        {"C:\\Music", "C:\\Music\\mpegdll.dll"},
        {"C:", "C:mpegdll.dll"},
        {"", "mpegdll.dll"},
    };
    for (const auto& c : cases) {
        player.SetPathToDLL(c.folder);
        player.LoadDecoder();
        ASSERT_FALSE(env.Services().LoadRequests().empty());
        EXPECT_EQ(env.Services().LoadRequests().back(), c.path) << c.folder;
        EXPECT_TRUE(player.IsLibraryLoaded());
        // Without this the next row would load nothing, because a loaded component ignores
        // LoadDecoder.
        player.UnloadDecoder();
    }
}

TEST_F(PlayerTest, LoadingCallsInitOnceAndLoadingAgainDoesNothing) {
    player.LoadDecoder();
    player.LoadDecoder();
    EXPECT_EQ(decoder.AllCalls(), "init");
    EXPECT_EQ(env.Services().LoadCount(), 1);
    EXPECT_EQ(env.Services().LoadedModuleCount(), 1);
}

// The parameter is the name of the one entry that the scripted library lacks.
class MissingEntry : public ::testing::TestWithParam<std::string> {};

// The library is loaded before its entries are looked up, so the load count is 1, and it has to be
// released again, which brings the module count back to 0. The test builds its own environment
// because the decoder takes the missing entry's name when it is constructed.
TEST_P(MissingEntry, RefusesTheLibraryAndReleasesIt) {
    ui::HeadlessEnvironment env;
    ScriptedDecoder decoder(env.Services(), GetParam());
    TQuavelPlayer player(nullptr);
    EXPECT_EQ(Raised([&] { player.LoadDecoder(); }), kNotLoaded);
    EXPECT_FALSE(player.IsLibraryLoaded());
    EXPECT_EQ(env.Services().LoadCount(), 1);
    EXPECT_EQ(env.Services().LoadedModuleCount(), 0);
    EXPECT_EQ(decoder.AllCalls(), "") << "init is not called";
    // The component must now behave as if never loaded, even though the other entries had been
    // there.
    EXPECT_EQ(Raised([&] { player.GetLength(); }), kNotLoaded);
}

// Makes one test for each entry and names it after that entry.
INSTANTIATE_TEST_SUITE_P(EveryEntry, MissingEntry,
                         ::testing::ValuesIn(ScriptedDecoder::EntryNames()),
                         [](const auto& info) { return info.param; });

// The volume entries are the library's own: a library without them loads,
// and the component then answers without raising, as it does unloaded.
TEST(VolumeEntries, AreUsedWhereTheyAreAndDoneWithoutElsewhere) {
    // Tells whether setting and reading work with the named entry missing. The empty name leaves
    // the library complete.
    const struct {
        const char* missing;
        bool sets, reads;
    } cases[] = {{"", true, true}, {"SetVolume", false, true}, {"GetVolume", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        ui::HeadlessEnvironment env;
        ScriptedDecoder decoder(env.Services(), c.missing);
        TQuavelPlayer player(nullptr);
        // Nothing is loaded yet, so these are the answers of an unloaded component.
        EXPECT_FALSE(player.SetWaveVolume(7));
        EXPECT_EQ(player.WaveVolume(), std::nullopt);
        player.LoadDecoder();
        EXPECT_TRUE(player.IsLibraryLoaded());
        // If both entries are there, the value set here is read back. Without SetVolume the
        // scripted library still holds 0xFFFFFFFF, and without GetVolume there is nothing to read.
        EXPECT_EQ(player.SetWaveVolume(0x00010002u), c.sets);
        EXPECT_EQ(player.WaveVolume(),
                  c.reads ? std::optional<std::uint32_t>(c.sets ? 0x00010002u : 0xFFFFFFFFu)
                          : std::nullopt);
        // A code from the library is a failure, not an error raised.
        decoder.SetError("GetVolume", MPEGDLL_OUTPUT_BUSY);
        // Set in every row: a missing entry and a failing one must give the same answers, false
        // and nullopt.
        decoder.SetError("SetVolume", MPEGDLL_INTERNAL);
        EXPECT_FALSE(player.SetWaveVolume(1));
        EXPECT_EQ(player.WaveVolume(), std::nullopt);
        player.UnloadDecoder();
    }
}

// Fails twice for different reasons, first on the folder's name and then on a module the loader
// does not find. The same component then loads, so neither failure may leave anything behind that
// blocks a new try.
TEST_F(PlayerTest, ALibraryThatCannotBeLoadedCanBeLoadedLater) {
    player.SetPathToDLL("C:\\Müsik");
    EXPECT_EQ(Raised([&] { player.LoadDecoder(); }), kCannotLoad);
    EXPECT_TRUE(env.Services().LoadRequests().empty())
        << "a folder without an ANSI form is not handed to the loader";

    env.Services().UnregisterModule("mpegdll.dll");
    player.SetPathToDLL("C:\\Prog");
    EXPECT_EQ(Raised([&] { player.LoadDecoder(); }), kCannotLoad);
    EXPECT_FALSE(player.IsLibraryLoaded());

    // Only the module comes back. The path is still the one that failed.
    decoder.Register();
    EXPECT_EQ(Raised([&] { player.LoadDecoder(); }), std::nullopt);
    EXPECT_TRUE(player.IsLibraryLoaded());
}

// The result is what init returns and decides between success and failure; LastError only supplies
// the code to raise. With 0x100 the low byte is 0, a failure, while 0x201 has 1 there and succeeds
// in spite of the code 1. A failure with code 0 has nothing to report and raises the message for a
// library that is not loaded. The raised code is again a low byte: 300 - 256 = 44.
TEST_F(PlayerTest, AFailedInitRaisesTheLibraryCodeAndReleasesTheLibrary) {
    const struct {
        std::int32_t result, lastError;
        std::optional<RaisedError> raised;
    } cases[] = {
        {0, 3, RaisedError{"Ошибка входного потока", 3}},
        {0, 5, RaisedError{"Выходное устройство уже занято", 5}},
        {0, 0, kNotLoaded},
        {0, -1, RaisedError{"Неизвестная ошибка MPEG библиотеки (код -1)", 255}},
        {0, 300, RaisedError{"Неизвестная ошибка MPEG библиотеки (код 300)", 44}},
        {0x100, 1, RaisedError{"Ошибка внутреннего декодера", 1}}, // only the low byte counts
        {0x201, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        decoder.SetResult("init", c.result);
        decoder.SetError("init", c.lastError);
        decoder.ClearCalls();
        EXPECT_EQ(Raised([&] { player.LoadDecoder(); }), c.raised)
            << c.result << " " << c.lastError;
        if (c.raised) {
            EXPECT_EQ(decoder.AllCalls(), "init LastError");
            EXPECT_FALSE(player.IsLibraryLoaded());
            EXPECT_EQ(env.Services().LoadedModuleCount(), 0);
            // The scripted decoder still holds the row's code, so 0 shows that the component no
            // longer asks the library.
            EXPECT_EQ(player.LastErrorCode(), 0) << "the entries are cleared";
        } else {
            EXPECT_EQ(decoder.AllCalls(), "init") << "LastError only after a failed init";
            // The next row needs an unloaded component, or its LoadDecoder would return without
            // calling init.
            player.UnloadDecoder();
        }
    }
}

// The first unload without a stream needs deinit alone. With a stream open the Close comes first,
// while the library is still initialized.
TEST_F(PlayerTest, UnloadingClosesAnOpenStreamThenDeinitsAndReleases) {
    player.UnloadDecoder(); // nothing loaded: nothing happens
    Load();
    player.UnloadDecoder();
    EXPECT_EQ(decoder.AllCalls(), "deinit");
    EXPECT_EQ(env.Services().LoadedModuleCount(), 0);

    Load();
    player.Play();
    decoder.ClearCalls();
    player.UnloadDecoder();
    // AllCalls also lists LastError, which Calls leaves out, so this shows that the result of
    // Close is checked before deinit.
    EXPECT_EQ(decoder.AllCalls(), "Close LastError deinit");
    EXPECT_FALSE(player.IsLibraryLoaded());
    EXPECT_EQ(player.PlayedXTimes(), 0);
    EXPECT_EQ(Raised([&] { player.Play(); }), kNotLoaded);
    EXPECT_NE(PollingTimer(), nullptr) << "the timer stays";
}

// The error is raised before deinit, so the library stays loaded. The stream already counts as
// closed, and the second unload succeeds although the error for Close is still set, because Close
// is not called again.
TEST_F(PlayerTest, AFailedCloseStopsUnloadingWithTheStreamClosed) {
    Load();
    player.OpenStream();
    decoder.SetError("Close", 1);
    EXPECT_EQ(Raised([&] { player.UnloadDecoder(); }),
              (RaisedError{"Ошибка внутреннего декодера", 1}));
    EXPECT_TRUE(player.IsLibraryLoaded());
    decoder.ClearCalls();
    player.UnloadDecoder();
    EXPECT_EQ(decoder.AllCalls(), "deinit");
}

TEST_F(PlayerTest, DestroyingALoadedComponentUnloadsTheLibrary) {
    // A second component on the fixture's decoder. The fixture's own player is not loaded in this
    // test, so the module count at the end is down to this one.
    auto owned = std::make_unique<TQuavelPlayer>(nullptr);
    owned->SetStreamName("a.mp3");
    owned->LoadDecoder();
    owned->Play();
    decoder.ClearCalls();
    owned.reset();
    // deinit alone ends the stream: a Close would wait for the library's
    // playback thread, which cannot end while the loader's lock is held.
    EXPECT_EQ(decoder.Calls(), "deinit");
    EXPECT_EQ(env.Services().LoadedModuleCount(), 0);
}

} // namespace
} // namespace test
