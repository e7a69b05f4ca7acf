#pragma once

#include "ui/message_box.h"

#include <functional>
#include <vector>

namespace ui {
class HeadlessEnvironment;
}

namespace test {

// The backend the shared tests run on: headless in the native build, win32
// under Wine in the cross build. Installed for the whole test program.
class Platform {
public:
    static Platform& Get();
    virtual ~Platform() = default;

    virtual bool IsHeadless() const = 0;
    // Runs messages and timers for about ms (virtual time when headless).
    virtual void RunFor(unsigned ms) = 0;
    // Runs messages until `done` answers true or the time limit passes; on
    // win32 the limit stretches on a loaded machine (wait_scale.h).
    virtual bool RunUntil(const std::function<bool()>& done, unsigned limitMs) = 0;
    // The message boxes shown since the last call.
    virtual std::vector<ui::MessageBoxRequest> TakeMessageBoxes() = 0;
    // The headless environment, or nullptr on win32.
    virtual ui::HeadlessEnvironment* Headless() { return nullptr; }
};

// Fails the test when a headless-only check runs elsewhere.
ui::HeadlessEnvironment& HeadlessOnly();

} // namespace test
