// A quick second press: the second half of a double click by default, a
// plain press for a control that asks for that, windowed or not.
#include "controls_fixture.h"

#include "ui/glyph_button.h"
#include "ui/panel.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class RepeatPressTest : public ::testing::Test, public ControlsFixture {};

TEST_F(RepeatPressTest, ASecondPressIsADoubleClickUnlessTheControlTakesItAsAPress) {
    struct Case {
        const char* what;
        bool windowed;
        ui::RepeatPress mode;
        std::vector<std::string> expected;
    };
    // Each kind of control runs in both modes. By default the second press fires OnDblClick first
    // and then OnMouseDown with Double in the shift state, which gives "down", "double", "down
    // double". With AsPress the same input gives two plain "down" entries and no OnDblClick.
    const Case cases[] = {
        {"a panel", true, ui::RepeatPress::AsDoubleClick, {"down", "double", "down double"}},
        {"a panel taking presses", true, ui::RepeatPress::AsPress, {"down", "down"}},
        {"a glyph button",
         false,
         ui::RepeatPress::AsDoubleClick,
         {"down", "double", "down double"}},
        {"a glyph button taking presses", false, ui::RepeatPress::AsPress, {"down", "down"}},
    };
    for (const Case& c : cases) {
        // The cast gives the conditional one type, as a Panel pointer and a GlyphButton pointer
        // don't convert to each other.
        ui::Control* control = c.windowed ? static_cast<ui::Control*>(new ui::Panel(&GetForm()))
                                          : new ui::GlyphButton(&GetForm());
        control->SetParent(&GetForm());
        control->SetBounds(10, 10, 40, 30);
        EXPECT_EQ(control->RepeatPressMode(), ui::RepeatPress::AsDoubleClick) << c.what;
        control->SetRepeatPressMode(c.mode);
        // The log belongs to the fixture and lives through the whole loop, so entries of the
        // previous case have to go.
        log.clear();
        control->OnMouseDown = [this](ui::Component&, ui::MouseButton, ui::ShiftState shift, int,
                                      int) {
            log.push_back(shift.Has(ui::ShiftKey::Double) ? "down double" : "down");
        };
        control->OnDblClick = [this](ui::Component&) { log.push_back("double"); };
        Input().DoubleClick(At(*control, 5, 5));
        EXPECT_EQ(log, c.expected) << c.what;
        // All cases use the same bounds on the same form, so the control must be gone before the
        // next one takes its place.
        delete control;
    }
}

} // namespace
} // namespace test
