#pragma once

// The wrong-state table of mpegdll.h checked against a library: every entry
// of the table, called in every state, answers MPEGDLL_WRONG_MODE exactly where
// the table refuses it, and a refused call leaves the mode as it was. Run
// against the real mpegdll.dll and against the tests' stand-in, so that both
// keep to the one table.
#include "mpegdll.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace test {

// A library under test: its entries by name, a track of a few seconds it can
// open by name, a PCM file it may write, and how to wait for the end of play
// once Play has started (the real library ends by itself; the stand-in is told).
struct LibraryUnderTest {
    std::function<void*(const char* name)> entry;
    std::string track;
    std::string pcmFile;
    std::function<void(std::uint8_t& endFlag)> awaitEnd;
};

class WrongStateCheck {
public:
    explicit WrongStateCheck(const LibraryUnderTest& library) : m_library(library) {}

    void Run() {
        static const MpegDllStateRule rules[] = MPEGDLL_WRONG_STATE_TABLE;
        for (int state = 0; state < MPEGDLL_STATE_COUNT; ++state)
            for (const MpegDllStateRule& rule : rules) {
                SCOPED_TRACE(std::string(rule.entry) + " in " + kStateNames[state]);
                const auto s = static_cast<MpegDllState>(state);
                Reach(s);
                if (HasFailure()) return;
                const std::int32_t modeBefore = Call<MpegDllCall>("GetPlayerMode")();
                CallWithGoodArguments(rule.entry);
                const std::int32_t code = Call<MpegDllCall>("LastError")();
                const bool refused = (rule.refusedIn & MPEGDLL_IN(s)) != 0;
                if (refused) {
                    EXPECT_EQ(code, MPEGDLL_WRONG_MODE);
                    EXPECT_EQ(Call<MpegDllCall>("GetPlayerMode")(), modeBefore) << "unchanged";
                } else {
                    EXPECT_EQ(code, MPEGDLL_OK);
                }
            }
        Call<MpegDllDeinit>("deinit")();
    }

private:
    static constexpr const char* kStateNames[] = {"NO_INIT", "CLOSED", "OPENED", "STOPPED",
                                                  "PLAYING", "PAUSED", "ENDED"};

    static bool HasFailure() { return ::testing::Test::HasFatalFailure(); }

    template <class F> F Call(const char* name) {
        void* address = m_library.entry(name);
        if (!address) ADD_FAILURE() << "no entry " << name;
        return reinterpret_cast<F>(address);
    }

    // Each step of the way must succeed.
    void Step(const char* what, const std::function<void()>& call) {
        call();
        ASSERT_EQ(Call<MpegDllCall>("LastError")(), MPEGDLL_OK) << "reaching the state: " << what;
    }

    void Play(std::int32_t device, std::int32_t endPos) {
        const char* file = device == MPEGDLL_PCM_FILE ? m_library.pcmFile.c_str() : "";
        Step("SetOutputDevice",
             [&] { Call<MpegDllSetOutputDevice>("SetOutputDevice")(device, file); });
        Step("SetSndDevice", [&] { Call<MpegDllSetSndDevice>("SetSndDevice")(0); });
        m_endFlag = 0;
        Step("Play", [&] { Call<MpegDllPlay>("Play")(0, endPos, &m_endFlag); });
    }

    // From a fresh library to the state, through the calls a player makes.
    void Reach(MpegDllState state) {
        Call<MpegDllDeinit>("deinit")();
        if (state == MPEGDLL_STATE_NO_INIT) return;
        ASSERT_NE(Call<MpegDllInit>("init")() & 0xFF, 0);
        if (state == MPEGDLL_STATE_CLOSED) return;
        Step("Open", [&] {
            Call<MpegDllOpen>("Open")(m_library.track.c_str(), MPEGDLL_BY_NAME, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
        });
        switch (state) {
        case MPEGDLL_STATE_STOPPED:
            Play(MPEGDLL_WAVE_OUT, 0);
            Step("Stop", [&] { Call<MpegDllCall>("Stop")(); });
            break;
        case MPEGDLL_STATE_PLAYING:
            Play(MPEGDLL_WAVE_OUT, 0);
            break;
        case MPEGDLL_STATE_PAUSED:
            Play(MPEGDLL_WAVE_OUT, 0);
            Step("Pause", [&] { Call<MpegDllPause>("Pause")(0); });
            break;
        case MPEGDLL_STATE_ENDED:
            // A short range into a file ends at once.
            Play(MPEGDLL_PCM_FILE, 300);
            m_library.awaitEnd(m_endFlag);
            ASSERT_EQ(Call<MpegDllCall>("GetPlayerMode")(), MPEGDLL_ENDED);
            break;
        default:
            break;
        }
    }

    // A call that the library takes in the states that do not refuse it.
    void CallWithGoodArguments(const std::string& entry) {
        if (entry == "Open") {
            Call<MpegDllOpen>("Open")(m_library.track.c_str(), MPEGDLL_BY_NAME, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
        } else if (entry == "Play") {
            m_endFlag = 0;
            Call<MpegDllSetOutputDevice>("SetOutputDevice")(MPEGDLL_WAVE_OUT, "");
            Call<MpegDllPlay>("Play")(0, 0, &m_endFlag);
        } else if (entry == "Pause") {
            Call<MpegDllPause>("Pause")(0);
        } else if (entry == "Seek") {
            Call<MpegDllSeek>("Seek")(500);
        } else if (entry == "SetPriority") {
            Call<MpegDllSetPriority>("SetPriority")(1);
        } else if (entry == "SetOutputDevice") {
            Call<MpegDllSetOutputDevice>("SetOutputDevice")(MPEGDLL_WAVE_OUT, "");
        } else if (entry == "SetSndDevice") {
            Call<MpegDllSetSndDevice>("SetSndDevice")(0);
        } else if (entry == "SetVolume") {
            Call<MpegDllSetVolume>("SetVolume")(0xFFFFFFFFu);
        } else if (entry == "GetVolume") {
            // A volume set is answered without asking the sound device.
            Call<MpegDllSetVolume>("SetVolume")(0xFFFFFFFFu);
            std::uint32_t volume = 0;
            Call<MpegDllGetVolume>("GetVolume")(&volume);
        } else {
            Call<MpegDllCall>(entry.c_str())();
        }
    }

    const LibraryUnderTest& m_library;
    std::uint8_t m_endFlag = 0;
};

} // namespace test
