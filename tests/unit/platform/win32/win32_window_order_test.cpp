// Overlapping windowed siblings on real windows: the later child in the
// model's order lies over the earlier one, whatever order their windows
// were made in, as on the headless backend.
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/screen.h"
#include "win32/win32_peer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test {
namespace {

// The control whose window (or a window inside it, such as a combo box's
// edit field) is under the screen point.
ui::WinControl* ControlOfWindowAt(POINT screen) {
    for (HWND w = WindowFromPoint(screen); w; w = GetParent(w))
        if (ui::Win32Peer* peer = ui::Win32Peer::FromWindow(w)) return &peer->Control();
    return nullptr;
}

// A combo box and, after it, a panel that overlaps its right half; a step
// then changes the windows or the model's order.
struct Overlap {
    ui::Form* form = new ui::Form(nullptr);
    ui::Panel* holder = nullptr;
    ui::ComboBox* combo = new ui::ComboBox(form);
    ui::Panel* panel = new ui::Panel(form);

    Overlap() {
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetBounds(120, 120, 300, 200);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 150, 21);
        panel->SetParent(form);
        panel->SetBounds(80, 5, 100, 60);
    }
    ~Overlap() { ui::Form::Free(form); }
    POINT Inside() const { return ScreenPoint(*combo, 100, 10); }
};

struct OrderCase {
    const char* name;
    // Runs before the form is shown; may make windows in its own order.
    std::function<void(Overlap&)> before;
    // Runs on the shown form.
    std::function<void(Overlap&)> after;
    bool comboOnTop;
};

void Nothing(Overlap&) {}

TEST(Win32WindowOrder, TheLaterSiblingLiesOverTheEarlier) {
    const OrderCase cases[] = {
        {"created in that order", Nothing, Nothing, false},
        {"windows made in the opposite tab order", [](Overlap& o) { o.panel->SetTabOrder(0); },
         Nothing, false},
        {"the earlier one's window made again", Nothing,
         [](Overlap& o) {
             o.combo->DestroyHandle();
             o.combo->HandleNeeded();
         },
         false},
        {"the later one hidden and shown again", Nothing,
         [](Overlap& o) {
             o.panel->SetVisible(false);
             Pump();
             o.panel->SetVisible(true);
         },
         false},
        {"the earlier one put onto another parent and back: now the later", Nothing,
         [](Overlap& o) {
             o.holder = new ui::Panel(o.form);
             o.holder->SetParent(o.form);
             o.holder->SetBounds(200, 100, 50, 50);
             o.combo->SetParent(o.holder);
             Pump();
             o.combo->SetParent(o.form);
             o.combo->SetBounds(10, 10, 150, 21);
         },
         true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Overlap o;
        c.before(o);
        o.form->Show();
        Pump();
        c.after(o);
        Pump();
        ui::WinControl* expected = c.comboOnTop ? static_cast<ui::WinControl*>(o.combo) : o.panel;
        ui::Point p{o.Inside().x, o.Inside().y};
        EXPECT_EQ(ui::Screen::Instance().WindowAt(p), expected);
        EXPECT_EQ(ControlOfWindowAt(o.Inside()), expected);
    }
}

} // namespace
} // namespace test
