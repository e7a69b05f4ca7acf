/*
 * Turns a line of step words into calls on the component and the scripted decoder, looked up in
 * one table. The words run strictly in order, and an error raised by a step goes to the caller and
 * leaves the rest undone.
 */
#include "player_steps.h"

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace test {

void RunSteps(TQuavelPlayer& player, ScriptedDecoder& decoder, const std::string& steps) {
    using Step = std::function<void(TQuavelPlayer&, ScriptedDecoder&)>;
    // Built once and shared by all calls, which works because the lambdas capture nothing and get
    // both objects as arguments.
    static const std::map<std::string, Step> kSteps = {
        {"open", [](TQuavelPlayer& p, ScriptedDecoder&) { p.OpenStream(); }},
        {"play", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Play(); }},
        {"pause", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Pause(true); }},
        {"resume", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Pause(false); }},
        {"stop", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Stop(); }},
        {"restart", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Restart(); }},
        {"close", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Close(); }},
        {"seek", [](TQuavelPlayer& p, ScriptedDecoder&) { p.Seek(1500); }},
        {"end", [](TQuavelPlayer&, ScriptedDecoder& d) { d.EndPlayback(); }},
        {"tick", [](TQuavelPlayer& p, ScriptedDecoder&) { p.TimerTick(p); }},
        {"rename", [](TQuavelPlayer& p, ScriptedDecoder&) { p.SetStreamName("b.mp3"); }},
        {"autoplay", [](TQuavelPlayer& p, ScriptedDecoder&) { p.SetAutoPlay(true); }},
        {"unload", [](TQuavelPlayer& p, ScriptedDecoder&) { p.UnloadDecoder(); }},
    };
    std::istringstream words(steps);
    for (std::string step; words >> step;) {
        auto found = kSteps.find(step);
        // Found out only when the word is reached, so the steps before it have already taken
        // effect.
        if (found == kSteps.end()) throw std::invalid_argument("unknown step " + step);
        found->second(player, decoder);
    }
}

} // namespace test
