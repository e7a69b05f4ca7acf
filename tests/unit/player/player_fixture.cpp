/*
 * Finds the polling timer among the player's components and turns a raised TMPEGError into a
 * comparable value; other exceptions pass through.
 */
#include "player_fixture.h"

namespace test {

ui::Timer* PlayerTest::PollingTimer() const {
    for (ui::Component* c : player.Components())
        if (auto* timer = dynamic_cast<ui::Timer*>(c)) return timer;
    return nullptr;
}

std::optional<RaisedError> Raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const TMPEGError& e) {
        return RaisedError{e.Message(), e.ErrorCode()};
    }
    return std::nullopt;
}

} // namespace test
