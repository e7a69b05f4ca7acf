// What each operation raises when the library reports an error, and the
// state it leaves; the names that do not fit the library's buffers.
#include "player_fixture.h"
#include "player_steps.h"

namespace test {
namespace {

const RaisedError kNotLoaded{"MPEG библиотека не считана", 0};
const RaisedError kCannotOpen{"Не могу открыть этот файл!", 0};
const RaisedError kInternal{"Ошибка внутреннего декодера", 1};
const RaisedError kWrongMode{"Некорректный режим", 2};
const RaisedError kInput{"Ошибка входного потока", 3};
const RaisedError kBusy{"Выходное устройство уже занято", 5};

// One row of the failure table. The setup steps run against a working library, then the entry is
// made to fail and the step runs. The after steps run once the entry works again, and their calls
// show which state the failure left.
struct Failure {
    const char* name;
    const char* setup;
    const char* entry; // the failing entry
    // The code is what LastError reports for the entry, the result is what the entry itself
    // returns. They are separate because Play can fail by its result alone, with code 0.
    std::int32_t code, result;
    const char* step;
    // Empty when the step must not raise although the library reports an error, as with Seek.
    std::optional<RaisedError> raised;
    std::string calls;
    // Steps that show the state left behind, with their calls.
    const char* after;
    std::string afterCalls;
    // Read after the after steps: 2 once a start has been made, 1 for a stream that is only open.
    int playedXTimes;
    // Found by GoogleTest through the argument type, so a failing row is reported by its name and
    // not as raw bytes.
    friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

// The calls of a first start on a stream that is already open. It must stay above the table, whose
// rows are built from it: within one file, such objects are initialized in the order of their
// definition.
const std::string kFirstStart =
    "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) Play(0,13000) GetCurrentPos";

// In the first row the stream is playing, so the failing open logs Close and then Open. The later
// play has to open again before its first start, which shows that the failure left the stream
// closed. Where a row expects the first start alone, the stream stayed open and the whole sequence
// is repeated from SetPriority. The row with code -1 and result 1 raises 255, the low byte of -1.
const Failure kFailures[] = {
    {"OpenLeavesTheComponentLoaded", "open play", "Open", 3, 0, "open", kCannotOpen,
     "Close Open(\"a.mp3\",0)", "play", "Open(\"a.mp3\",0) GetLength " + kFirstStart, 2},
    {"GetLengthLeavesTheStreamOpen", "", "GetLength", 1, 0, "open", kInternal,
     "Open(\"a.mp3\",0) GetLength", "play", kFirstStart, 2},
    {"SetPriorityLeavesTheFirstStartToDo", "open", "SetPriority", 5, 0, "play", kBusy,
     "SetPriority(0)", "play", kFirstStart, 2},
    {"SetOutputDevice", "open", "SetOutputDevice", 5, 0, "play", kBusy,
     "SetPriority(0) SetOutputDevice(0,\"\")", "play", kFirstStart, 2},
    {"SetSndDevice", "open", "SetSndDevice", 5, 0, "play", kBusy,
     "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0)", "play", kFirstStart, 2},
    {"PlayCode", "open", "Play", 3, 0, "play", kInput,
     "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) Play(0,13000)", "play", kFirstStart,
     2},
    {"PlayResultOnly", "open", "Play", 0, 1, "play", kNotLoaded,
     "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) Play(0,13000)", "play", kFirstStart,
     2},
    {"PlayResultWithANegativeCode", "open", "Play", -1, 1, "play",
     RaisedError{"Неизвестная ошибка MPEG библиотеки (код -1)", 255},
     "SetPriority(0) SetOutputDevice(0,\"\") SetSndDevice(0) Play(0,13000)", "play", kFirstStart,
     2},
    {"PauseKeepsThePausedFlag", "open play pause", "Pause", 2, 0, "resume", kWrongMode, "Pause(1)",
     "play", "Pause(1)", 2},
    {"StopKeepsPlaying", "open play pause", "Stop", 1, 0, "stop", kInternal, "Stop", "stop", "Stop",
     2},
    {"RestartHasClearedTheEndAlready", "open play end", "Restart", 3, 0, "restart", kInput,
     "Restart", "pause", "Pause(0)", 2},
    {"CloseCountsAsClosed", "open play", "Close", 1, 0, "close", kInternal, "Close", "play",
     "Open(\"a.mp3\",0) GetLength " + kFirstStart, 2},
    {"SeekRaisesNothing", "open", "Seek", 4, 0, "seek", {}, "Seek(1500)", "", "", 1},
};

// Takes the environment, decoder and player from PlayerTest and adds the row as the test's
// parameter.
class Failures : public PlayerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(Failures, RaiseAndLeaveTheStateOfTheOperation) {
    const Failure& f = GetParam();
    Load();
    RunSteps(player, decoder, f.setup);
    // Set only after the setup steps, which use the same entries and have to succeed.
    decoder.SetError(f.entry, f.code);
    decoder.SetResult(f.entry, f.result);
    decoder.ClearCalls();
    EXPECT_EQ(Raised([&] { RunSteps(player, decoder, f.step); }), f.raised);
    EXPECT_EQ(decoder.Calls(), f.calls);
    // Both the code and the result are put back, so whatever the after steps do differently comes
    // from the component's state and not from the library.
    decoder.ClearErrors();
    decoder.SetResult(f.entry, 0);
    decoder.ClearCalls();
    // Must raise nothing in any row. The Seek row has no after steps and expects no calls.
    EXPECT_EQ(Raised([&] { RunSteps(player, decoder, f.after); }), std::nullopt);
    EXPECT_EQ(decoder.Calls(), f.afterCalls);
    EXPECT_EQ(player.PlayedXTimes(), f.playedXTimes);
}

// The row names become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes of zero and below raise nothing, positive ones raise. The message of an unknown code shows
// the whole number while the exception keeps its low byte: 0x1FE is 510 in the text and 510 - 256
// = 254 as the code.
TEST_F(PlayerTest, GettersRaiseTheLibraryCodeWithItsMessage) {
    const struct {
        std::int32_t code;
        std::optional<RaisedError> raised;
    } codes[] = {
        {-1, {}},
        {0, {}},
        {1, kInternal},
        {2, kWrongMode},
        {3, kInput},
        {4, RaisedError{"Input stream is non-seekable", 4}},
        {5, kBusy},
        {6, RaisedError{"Неизвестная ошибка MPEG библиотеки (код 6)", 6}},
        {0x1FE, RaisedError{"Неизвестная ошибка MPEG библиотеки (код 510)", 254}},
    };
    // SetSoundDevice is listed with the getters because it follows the same rule. Its entry has a
    // different name, SetSndDevice, and the error must be set under that one.
    const struct {
        const char* entry;
        std::function<void()> call;
    } getters[] = {
        {"GetFrequency", [&] { player.GetFrequency(); }},
        {"GetBitrate", [&] { player.GetBitrate(); }},
        {"GetStereoMode", [&] { player.GetStereoMode(); }},
        {"GetPlayerMode", [&] { player.GetPlayerMode(); }},
        {"GetCurrentPos", [&] { player.GetCurrentPos(); }},
        {"GetLength", [&] { player.GetLength(); }},
        {"SetSndDevice", [&] { player.SetSoundDevice(1); }},
    };
    // A loaded library is enough for these calls, no stream is opened.
    Load();
    for (const auto& g : getters)
        for (const auto& c : codes) {
            decoder.SetError(g.entry, c.code);
            EXPECT_EQ(Raised(g.call), c.raised) << g.entry << " " << c.code;
            // Here the code comes back whole, 510 for 0x1FE, where the exception carried 254.
            EXPECT_EQ(player.LastErrorCode(), c.code) << "asked now, not stored";
        }
}

// The new value is in place even though the call raises, so a caller that catches the error reads
// back what it set, not the previous value.
TEST_F(PlayerTest, SettersKeepTheirValueWhenTheLibraryFails) {
    Load();
    decoder.SetError("SetPriority", 1);
    EXPECT_EQ(Raised([&] { player.SetPlayerPriority(TPlayPriority::Highest); }), kInternal);
    EXPECT_EQ(player.PlayerPriority(), TPlayPriority::Highest);
    EXPECT_EQ(decoder.Calls(), "SetPriority(2)");

    // Renaming an open stream closes it. The failing Close still counts as closed, hence the count
    // of 0, and the new name is kept.
    player.OpenStream();
    decoder.SetError("Close", 1);
    EXPECT_EQ(Raised([&] { player.SetStreamName("b.mp3"); }), kInternal);
    EXPECT_EQ(player.StreamName(), "b.mp3");
    EXPECT_EQ(player.PlayedXTimes(), 0);
}

// The second open asks for the length again. Its failure raises and leaves the 4000 of the first
// open in place.
TEST_F(PlayerTest, AFailedGetLengthKeepsTheCachedLength) {
    Load();
    decoder.SetResult("GetLength", 4000);
    player.OpenStream();
    decoder.SetError("GetLength", 1);
    EXPECT_EQ(Raised([&] { player.OpenStream(); }), kInternal);
    EXPECT_EQ(player.StreamLength(), 4000);
}

// The code 254 here is the component's own, since the empty list of calls shows that the library
// took no part.
TEST_F(PlayerTest, AnEmptyStreamNameIsRefusedBeforeTheLibraryIsAsked) {
    Load();
    player.SetStreamName("");
    EXPECT_EQ(Raised([&] { player.OpenStream(); }),
              (RaisedError{"Can't play non-specified stream", 254}));
    EXPECT_EQ(Raised([&] { player.Play(); }),
              (RaisedError{"Can't play non-specified stream", 254}));
    EXPECT_EQ(decoder.Calls(), "");
}

TEST_F(PlayerTest, NamesThatDoNotFitTheLibrarysBuffersAreRefusedNotCut) {
    const RaisedError badOut{
        "Имя выходного файла слишком длинное или содержит недопустимые символы", 0};
    // The longest names that pass. One byte more, 512 for the stream or 260 for the output file,
    // is refused.
    const std::string stream511(511, 's'), out259(259, 'o');
    // 300 Cyrillic letters: 600 bytes of UTF-8, 300 in the ANSI code page.
    std::string cyrillic300, cyrillic300Ansi(300, '\xFF');
    // Each letter is the single byte FF in the ANSI code page. As 600 bytes of UTF-8 the name
    // would exceed 511, so its row passes only if the limit is applied after the conversion.
    for (int i = 0; i < 300; ++i)
        cyrillic300 += "я";
    // A bad stream name is refused before any call. A bad output name is noticed only when the
    // device is to be set, so Open, GetLength and SetPriority have been called by then.
    const struct {
        std::string streamName, outFilename;
        std::optional<RaisedError> raised;
        std::string calls;
    } cases[] = {
        {stream511,
         out259,
         {},
         "Open(\"" + stream511 + "\",0) GetLength SetPriority(0) SetOutputDevice(2,\"" + out259 +
             "\") SetSndDevice(0) Play(0,13000) GetCurrentPos"},
        {stream511 + "s", "", kCannotOpen, ""},
        {"C:\\Музыка\\a.mp3",
         "Вывод.pcm",
         {},
         "Open(\"C:\\\xCC\xF3\xE7\xFB\xEA\xE0\\a.mp3\",0) GetLength SetPriority(0) "
         "SetOutputDevice(2,\"\xC2\xFB\xE2\xEE\xE4.pcm\") SetSndDevice(0) Play(0,13000) "
         "GetCurrentPos"},
        {cyrillic300,
         "",
         {},
         "Open(\"" + cyrillic300Ansi +
             "\",0) GetLength SetPriority(0) SetOutputDevice(2,\"\") "
             "SetSndDevice(0) Play(0,13000) GetCurrentPos"},
        {"C:\\日本\\a.mp3", "", kCannotOpen, ""}, // no ANSI form
        {std::string("a\0b.mp3", 7), "", kCannotOpen, ""},
        {"a.mp3", out259 + "o", badOut, "Open(\"a.mp3\",0) GetLength SetPriority(0)"},
        {"a.mp3", "C:\\出力.pcm", badOut, "Open(\"a.mp3\",0) GetLength SetPriority(0)"},
    };
    Load();
    // The output file name matters for this device, which reaches the library as 2 in the expected
    // calls.
    player.SetOutputDevice(TOutputDevice::pcmfile);
    for (const auto& c : cases) {
        player.SetStreamName(c.streamName);
        player.SetOutFilename(c.outFilename);
        // Cleared after the setters, so that only the calls of Play are compared.
        decoder.ClearCalls();
        EXPECT_EQ(Raised([&] { player.Play(); }), c.raised) << c.streamName.size();
        EXPECT_EQ(decoder.Calls(), c.calls) << c.streamName.size();
        // The next row expects its calls to begin with Open, so a stream that has started is
        // closed here.
        if (!c.raised) player.Close();
    }
}

// A code of -1 alone is no failure. It takes a failing result beside it to raise, as in the
// table's row for Play with a negative code.
TEST_F(PlayerTest, ALastErrorOfMinusOneIsSuccessEverywhere) {
    for (const std::string& entry : ScriptedDecoder::EntryNames())
        decoder.SetError(entry, -1);
    // The codes are set before this, so that loading runs under them too.
    Load();
    EXPECT_EQ(Raised([&] {
                  RunSteps(player, decoder, "open play pause resume seek stop play close unload");
              }),
              std::nullopt);
}

} // namespace
} // namespace test
