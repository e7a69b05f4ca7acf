// The stand-in decoder keeps to the library's wrong-state table, as the real
// mpegdll.dll does (tests/unit/decoder/mpegdll_test.cpp runs the same check).
#include "headless/headless_environment.h"
#include "scripted_decoder.h"
#include "wrong_state_check.h"

namespace test {
namespace {

TEST(ScriptedDecoder, RefusesWhatTheWrongStateTableRefuses) {
    ui::HeadlessEnvironment env;
    ScriptedDecoder decoder(env.Services());
    const LibraryUnderTest library{
        [](const char* name) { return ScriptedDecoder::Entry(name); },
        "a.mp3",
        "out.wav",
        [&](std::uint8_t&) { decoder.EndPlayback(); },
    };
    WrongStateCheck(library).Run();
}

} // namespace
} // namespace test
