#pragma once

#include "headless/headless_environment.h"
#include "quavel_player.h"
#include "scripted_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace test {

// A headless environment, a scripted decoder and a component with the
// player window's settings (UseTimer, TimerFreq 500, EndPos 13000) and the
// stream name "a.mp3". Load() loads the decoder and forgets its calls.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        player.SetUseTimer(true);
        player.SetTimerFreq(500);
        player.SetEndPos(13000);
        player.SetStreamName("a.mp3");
        player.SetPathToDLL("C:\\Prog\\");
    }

    void Load() {
        player.LoadDecoder();
        decoder.ClearCalls();
    }
    void Advance(std::uint64_t ms) { env.Backend().Advance(ms); }
    // The component's polling timer, once LoadDecoder has made it.
    ui::Timer* PollingTimer() const;

    ui::HeadlessEnvironment env;
    ScriptedDecoder decoder{env.Services()};
    TQuavelPlayer player{nullptr};
};

// The error an action raises; nullopt when it raises nothing.
struct RaisedError {
    std::string message;
    int code;
    bool operator==(const RaisedError&) const = default;
    friend void PrintTo(const RaisedError& e, std::ostream* os) {
        *os << '"' << e.message << "\" code " << e.code;
    }
};
std::optional<RaisedError> Raised(const std::function<void()>& action);

} // namespace test
