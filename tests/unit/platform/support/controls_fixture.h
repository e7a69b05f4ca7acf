#pragma once

#include "headless/headless_environment.h"
#include "headless/headless_input.h"
#include "ui/form.h"

#include <string>
#include <vector>

namespace test {

// A shown headless form of 300 x 200 client pixels without a frame at
// (100, 50), input through HeadlessInput, and a log that handlers append to.
class ControlsFixture {
public:
    ControlsFixture();
    ~ControlsFixture();

    ui::HeadlessEnvironment& Env();
    ui::HeadlessWindowSystem& Windows();
    ui::HeadlessInput& Input() { return m_input; }
    ui::Form& GetForm() { return *m_form; }
    // A screen point in a control's client coordinates.
    static ui::Point At(const ui::Control& c, int x, int y) { return c.ClientToScreen({x, y}); }

    std::vector<std::string> log;

private:
    ui::Form* m_form;
    ui::HeadlessInput m_input;
};

} // namespace test
