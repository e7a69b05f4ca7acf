#pragma once

#include "headless/headless_environment.h"
#include "headless/headless_input.h"
#include "slider.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// A headless environment with the DLL's resources and the tests' own, a shown borderless form
// of 400 x 300 client pixels at (100, 50), and a new slider on it at (10, 20)
// whose OnChange and OnStopTracking append "change <value>" and "stop
// <value>" to the log.
class SliderTest : public ::testing::Test {
protected:
    SliderTest();
    ~SliderTest() override;

    // Gives the slider the player window's images and settings: 167 x 17, a
    // 20 x 10 thumb image with two states, a 10 x 10 ruler, EdgeSize 1, no
    // options.
    void MakePlayerSeekBar();
    // A screen point in the slider's (or its thumb's) client coordinates.
    ui::Point OnSlider(int x, int y) const { return slider->ClientToScreen({x, y}); }
    ui::Point OnThumb(int x, int y) const { return slider->Thumb().ClientToScreen({x, y}); }
    void Advance(std::uint64_t ms) { env.Backend().Advance(ms); }
    // The form's client area as painted now.
    const ui::Bitmap& Render() { return env.Backend().Windows().Render(*form); }
    std::vector<std::string> TakeLog();

    ui::HeadlessEnvironment env;
    ui::HeadlessInput input{env.Backend().Windows()};
    ui::Form* form;
    TSlider* slider;
    std::vector<std::string> log;
};

// A thumb image of the player window's kind: 20 x 10, two 10 x 10 states
// on olive, the normal one with a red square, the pressed one with a blue one.
ui::Bitmap SeekThumbImage();
// A 10 x 10 ruler image on olive with a groove in rows 2 to 5: its ends
// (columns 0 and 9) gray, its middle columns numbered 1 to 8 in the red
// channel, so that a test can tell which source column a pixel came from.
ui::Bitmap SeekRulerImage();

} // namespace test
