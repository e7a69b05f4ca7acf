// The control model on the headless backend: hit testing, mouse routing and
// capture, focus and keys, forms shown modelessly and modally.
#include "controls_fixture.h"
#include "test_platform.h"

#include "sys/exception.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test {
namespace {

using ui::MouseButton;
using ui::ShiftKey;
using ui::ShiftState;

std::string Name(ui::Component& c) {
    return c.Name();
}

// A form with a panel that holds a glyph button and a bevel. Panel and button log their mouse
// events in one shared log with positions relative to the control that got them, so an entry shows
// both who was chosen and how the point was converted.
class ControlModel : public ::testing::Test, public ControlsFixture {
protected:
    ControlModel() {
        panel = new ui::Panel(&GetForm());
        panel->SetName("Panel1");
        panel->SetParent(&GetForm());
        panel->SetBounds(10, 10, 200, 100);
        button = new ui::GlyphButton(&GetForm());
        button->SetName("Btn");
        button->SetParent(panel);
        button->SetBounds(20, 20, 30, 15);
        bevel = new ui::Bevel(&GetForm());
        bevel->SetParent(panel);
        // Parented last and as large as the panel, so it covers the button as well. A hit test
        // that counted it would leave the button without presses.
        bevel->SetBounds(0, 0, 200, 100);
        for (ui::Control* c : std::vector<ui::Control*>{panel, button}) {
            c->OnMouseDown = [this](ui::Component& s, MouseButton b, ShiftState sh, int x, int y) {
                // The entry reads: name, mouse button, modifier bits, position. "down Btn 1 1 5,2"
                // is a right press with Shift; a left press without modifiers gives "0 0".
                log.push_back("down " + Name(s) + " " + std::to_string(static_cast<int>(b)) + " " +
                              std::to_string(sh.Modifiers().Bits()) + " " + std::to_string(x) +
                              "," + std::to_string(y));
            };
            c->OnMouseUp = [this](ui::Component& s, MouseButton, ShiftState, int x, int y) {
                log.push_back("up " + Name(s) + " " + std::to_string(x) + "," + std::to_string(y));
            };
            c->OnMouseMove = [this](ui::Component& s, ShiftState, int x, int y) {
                if (logMoves)
                    log.push_back("move " + Name(s) + " " + std::to_string(x) + "," +
                                  std::to_string(y));
            };
            c->OnClick = [this](ui::Component& s) { log.push_back("click " + Name(s)); };
        }
    }
    ui::Panel* panel;
    ui::GlyphButton* button;
    ui::Bevel* bevel;
    // Off by default, so that the tests of presses need not list pointer moves in their expected
    // logs. The handler reads it on each move, so a test can turn it on at the start.
    bool logMoves = false;
};

TEST_F(ControlModel, PressesGoToTheTopmostEnabledChildOrThroughToTheWindow) {
    // The bevel lies on top of everything but never takes the mouse.
    Input().Click(At(*panel, 25, 22), ShiftKey::Shift, MouseButton::Right);
    Input().Click(At(*panel, 5, 5));
    // The button sits at 20,20 in the panel, so 25,22 there becomes 5,2. The right button gives no
    // click; for the left one, OnClick runs before OnMouseUp.
    EXPECT_EQ(log,
              (std::vector<std::string>{"down Btn 1 1 5,2", "up Btn 5,2", "down Panel1 0 0 5,5",
                                        "click Panel1", "up Panel1 5,5"}));
    log.clear();
    // A disabled child does not swallow the press. It goes to the panel behind, with the panel's
    // own coordinates.
    button->SetEnabled(false);
    Input().Click(At(*panel, 25, 22));
    EXPECT_EQ(log, (std::vector<std::string>{"down Panel1 0 0 25,22", "click Panel1",
                                             "up Panel1 25,22"}));
}

TEST_F(ControlModel, TheControlThatTookThePressKeepsTheMouseUntilRelease) {
    logMoves = true;
    Input().MoveTo(At(*button, 3, 3));
    Input().Press();
    Input().MoveTo(At(*panel, 150, 90));
    Input().MoveTo({0, 0}); // far outside the form
    Input().Release();
    // Positions stay relative to the button even outside it: 150,90 in the panel is 130,70 from a
    // button at 20,20, and negative values are possible. The release outside its bounds runs
    // OnMouseUp but no click.
    EXPECT_EQ(log, (std::vector<std::string>{"move Btn 3,3", "down Btn 0 0 3,3", "move Btn 130,70",
                                             "move Btn -130,-80", "up Btn -130,-80"}));
    // The capture taken by the press ends with the release; were it kept, later input would still
    // go to the button.
    EXPECT_EQ(ui::Screen::Instance().CaptureControl(), nullptr);
}

TEST_F(ControlModel, ExplicitCaptureRoutesEverythingToTheHolder) {
    auto* other = new ui::Panel(&GetForm());
    other->SetParent(&GetForm());
    other->SetBounds(220, 10, 50, 50);
    // Taken without any press, so the panel gets input that lies over a sibling.
    panel->SetMouseCapture(true);
    Input().Click(At(*other, 5, 5));
    ASSERT_FALSE(log.empty());
    // The point is 225,15 in the form, and the panel starts at 10,10, which makes 215,5. That is
    // beyond the panel's width of 200, so a hit test alone could not have chosen it.
    EXPECT_EQ(log.front(), "down Panel1 0 0 215,5");
    panel->SetMouseCapture(false);
    EXPECT_FALSE(panel->MouseCapture());
}

TEST_F(ControlModel, DoublePressRunsDoubleClick) {
    int doubles = 0;
    // Counts instead of logging, because the log also fills with the presses and clicks that come
    // with a double click.
    panel->OnDblClick = [&](ui::Component&) { ++doubles; };
    Input().DoubleClick(At(*panel, 100, 80));
    EXPECT_EQ(doubles, 1);
}

TEST_F(ControlModel, AnErrorRaisedByInputGoesToTheErrorBox) {
    // Each case arms one handler to raise and sends the input that runs it;
    // the input call comes back and the error box shows, as on a real window.
    auto boom = [] { throw sys::Exception("Сбой"); };
    // A push button in spite of its name. It can have the focus, which the key cases need.
    auto* edit = new ui::Button(&GetForm());
    edit->SetParent(&GetForm());
    edit->SetBounds(220, 120, 60, 25);
    // arm replaces one handler with one that raises, and send produces the input that runs it.
    // They are kept apart so that the loop can empty the list of message boxes and set the focus
    // before anything is raised.
    struct Case {
        const char* what;
        std::function<void()> arm;
        std::function<void()> send;
    } cases[] = {
        {"click of a glyph button", [&] { button->OnClick = [&](ui::Component&) { boom(); }; },
         [&] { Input().Click(At(*button, 3, 3)); }},
        {"click of a push button", [&] { edit->OnClick = [&](ui::Component&) { boom(); }; },
         [&] { Input().Click(At(*edit, 5, 5)); }},
        {"press",
         [&] {
             panel->OnMouseDown = [&](ui::Component&, MouseButton, ShiftState, int, int) {
                 boom();
             };
         },
         [&] { Input().Click(At(*panel, 150, 80)); }},
        {"release",
         [&] {
             panel->OnMouseUp = [&](ui::Component&, MouseButton, ShiftState, int, int) { boom(); };
         },
         [&] { Input().Click(At(*panel, 150, 80)); }},
        {"move",
         [&] { panel->OnMouseMove = [&](ui::Component&, ShiftState, int, int) { boom(); }; },
         [&] { Input().MoveTo(At(*panel, 151, 81)); }},
        {"key down",
         [&] { edit->OnKeyDown = [&](ui::Component&, std::uint16_t&, ShiftState) { boom(); }; },
         [&] { Input().Key('A'); }},
        {"key up",
         [&] { edit->OnKeyUp = [&](ui::Component&, std::uint16_t&, ShiftState) { boom(); }; },
         [&] { Input().Key('A'); }},
        {"typed character", [&] { edit->OnKeyPress = [&](ui::Component&, char32_t&) { boom(); }; },
         [&] { Input().Type("a"); }},
    };
    // Copies of the fixture's logging handlers, which arm overwrites; they are put back after each
    // case.
    const ui::NotifyEvent buttonClick = button->OnClick;
    const ui::MouseEvent panelDown = panel->OnMouseDown;
    const ui::MouseEvent panelUp = panel->OnMouseUp;
    const ui::MouseMoveEvent panelMove = panel->OnMouseMove;
    for (const Case& c : cases) {
        // The key cases name no target, so the button must be the active control again each time,
        // whatever the clicks before did to the focus.
        GetForm().SetActiveControl(edit);
        // Taking the boxes also empties the list, so the count below covers this case alone.
        Platform::Get().TakeMessageBoxes();
        c.arm();
        EXPECT_NO_THROW(c.send()) << c.what;
        auto boxes = Platform::Get().TakeMessageBoxes();
        // One input gives one box, also where it consists of several events, as a click does with
        // its press and release.
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        // The error box ends the message with a full stop: "Сбой" was raised without one.
        EXPECT_EQ(boxes[0].text, "Сбой.") << c.what;
        EXPECT_EQ(boxes[0].icon, ui::MessageBoxIcon::Stop) << c.what;
        // The raising handlers must be gone before the click below, or it would raise again and
        // the log would come out short.
        button->OnClick = buttonClick;
        panel->OnMouseDown = panelDown;
        panel->OnMouseUp = panelUp;
        panel->OnMouseMove = panelMove;
        edit->OnClick = {};
        edit->OnKeyDown = {};
        edit->OnKeyUp = {};
        edit->OnKeyPress = {};
        // The press that raised took nothing with it: the next click arrives.
        log.clear();
        Input().Click(At(*panel, 150, 80));
        EXPECT_EQ(log, (std::vector<std::string>{"down Panel1 0 0 150,80", "click Panel1",
                                                 "up Panel1 150,80"}))
            << c.what;
    }
}

TEST_F(ControlModel, ColourAndFontFollowTheParentUntilSetOwn) {
    auto* label = new ui::Label(&GetForm());
    label->SetParent(panel);
    panel->SetColor(ui::colors::Navy);
    // The label was given no colour or font of its own, so each change of the panel's shows in it
    // at once.
    EXPECT_EQ(label->GetColor(), ui::colors::Navy);
    ui::Font big = panel->GetFont();
    big.height = 20;
    panel->SetFont(big);
    EXPECT_EQ(label->GetFont().height, 20);
    // Setting a colour ends the following for good: the panel's later change to green passes the
    // label by, and ParentColor reads false.
    label->SetColor(ui::colors::Red);
    panel->SetColor(ui::colors::Green);
    EXPECT_EQ(label->GetColor(), ui::colors::Red);
    EXPECT_FALSE(label->ParentColor());
}

TEST_F(ControlModel, ShowHintFollowsTheParentUntilSetOwn) {
    panel->SetShowHint(true);
    EXPECT_TRUE(button->ShowHint());
    // Setting the value is what cuts the tie to the parent, even though it is switched off here
    // and not on.
    button->SetShowHint(false);
    EXPECT_FALSE(button->ShowHint());
    EXPECT_FALSE(button->ParentShowHint());
}

TEST_F(ControlModel, AHintShowsAfterThePointerRestsOnAControl) {
    button->SetHint("Стоп");
    button->SetShowHint(true);
    // Hints() is a growing record of what was shown, so the test compares its size with the size
    // before.
    std::size_t before = Windows().Hints().size();
    Input().MoveTo(At(*button, 2, 2));
    EXPECT_EQ(Windows().Hints().size(), before);
    // Moves the backend's clock on by the full pause. Moving the pointer alone has only started
    // the wait.
    Env().Backend().Advance(ui::Screen::kHintPause);
    ASSERT_EQ(Windows().Hints().size(), before + 1);
    EXPECT_EQ(Windows().Hints().back().text, "Стоп");
    Input().Click(At(*button, 2, 2));
    // Taking a hint away is recorded too, as an entry with an empty text. A press is enough to do
    // it.
    EXPECT_EQ(Windows().Hints().back().text, "");
}

TEST_F(ControlModel, AHintGoesWhenThePointerLeavesTheWindow) {
    button->SetHint("Стоп");
    button->SetShowHint(true);
    // Converted to the screen, because the point lies beyond the form's client area and must count
    // as off the window.
    ui::Point outside = GetForm().ClientToScreen({-50, -50});
    // Shown, then the pointer leaves every window.
    Input().MoveTo(At(*button, 2, 2));
    Env().Backend().Advance(ui::Screen::kHintPause);
    ASSERT_EQ(Windows().Hints().back().text, "Стоп");
    Input().MoveTo(outside);
    EXPECT_EQ(Windows().Hints().back().text, "");
    // The screen must also forget the control, not only hide the text, so that nothing is left
    // waiting to show.
    EXPECT_EQ(ui::Screen::Instance().HintControl(), nullptr);
    // Left before the pause is over: never shown.
    std::size_t before = Windows().Hints().size();
    Input().MoveTo(At(*button, 2, 2));
    // Leaving ends the wait. The size stays as it was, so there is not even an empty entry for a
    // hint that was never up.
    Input().MoveTo(outside);
    Env().Backend().Advance(ui::Screen::kHintPause);
    EXPECT_EQ(Windows().Hints().size(), before);
}

TEST_F(ControlModel, AlignedChildrenFillTheirParent) {
    auto* top = new ui::Panel(&GetForm());
    top->SetParent(panel);
    // For Align::Top the height is the control's own, so it is set first; the alignment then takes
    // over position and width.
    top->SetHeight(10);
    top->SetAlign(ui::Align::Top);
    auto* client = new ui::Panel(&GetForm());
    client->SetParent(panel);
    client->SetAlign(ui::Align::Client);
    EXPECT_EQ(top->BoundsRect(), ui::Rect::FromSize(0, 0, 200, 10));
    // The client gets what the top panel leaves: 100 - 10 = 90 high, starting at 10. The bevel
    // covers the whole panel but has no alignment, so it takes up no room.
    EXPECT_EQ(client->BoundsRect(), ui::Rect::FromSize(0, 10, 200, 90));
    // A new size of the parent lays the children out again: 50 - 10 = 40 high and 100 wide.
    panel->SetBounds(10, 10, 100, 50);
    EXPECT_EQ(client->BoundsRect(), ui::Rect::FromSize(0, 10, 100, 40));
}

// Three buttons named B0 to B2, whose tab order differs from the order of creation, so that a test
// can tell which of the two the keys follow.
class Keys : public ::testing::Test, public ControlsFixture {
protected:
    Keys() {
        for (int i = 0; i < 3; ++i) {
            auto* b = new ui::Button(&GetForm());
            b->SetName("B" + std::to_string(i));
            b->SetParent(&GetForm());
            b->SetBounds(10, 10 + 30 * i, 75, 25);
            buttons.push_back(b);
            b->OnClick = [this](ui::Component& s) { log.push_back("click " + s.Name()); };
        }
        // Moves B2 to the front and pushes the others back: the order becomes B2, B0, B1.
        buttons[2]->SetTabOrder(0);
    }
    std::vector<ui::Button*> buttons;
};

TEST_F(Keys, TabFollowsTheTabOrderAndEveryControlHearsOfTheNewFocus) {
    std::vector<std::string> heard;
    // A panel that never has the focus itself but is told of each change on the form. It writes
    // through a pointer because the inherited constructors leave no place to pass the vector.
    struct Listener : ui::Panel {
        using Panel::Panel;
        std::vector<std::string>* heard = nullptr;
        void FocusChanged(ui::WinControl* f) override { heard->push_back(f ? f->Name() : "-"); }
    };
    auto* listener = new Listener(&GetForm());
    listener->heard = &heard;
    listener->SetParent(&GetForm());
    GetForm().SetActiveControl(buttons[2]);
    Input().Key(ui::keys::Tab);
    Input().Key(ui::keys::Tab);
    Input().Key(ui::keys::Tab, ShiftKey::Shift);
    // B2 comes from SetActiveControl, then Tab goes to B0 and B1, and Shift+Tab back to B0.
    EXPECT_EQ(heard, (std::vector<std::string>{"B2", "B0", "B1", "B0"}));
    EXPECT_TRUE(buttons[0]->Focused());
}

TEST_F(Keys, AControlDeletedWhileItsParentLivesLeavesTheTabOrder) {
    GetForm().SetActiveControl(buttons[2]);
    delete buttons[0];
    // The vector would otherwise keep a pointer to the deleted button. From here on buttons[0] is
    // B1 and buttons[1] is B2.
    buttons.erase(buttons.begin());
    // The order was B2, B0, B1; without B0 it is B2, B1, and Tab goes straight from one to the
    // other.
    EXPECT_EQ(GetForm().TabList(), (std::vector<ui::WinControl*>{buttons[1], buttons[0]}));
    Input().Key(ui::keys::Tab);
    EXPECT_TRUE(buttons[0]->Focused());
}

TEST_F(Keys, AHandlerMayConsumeAKeyBySettingItToZero) {
    GetForm().SetActiveControl(buttons[0]);
    std::vector<int> seen;
    buttons[0]->OnKeyDown = [&](ui::Component&, std::uint16_t& key, ShiftState shift) {
        // Packs key and modifiers into one number: Tab is 9, and Ctrl with Alt has the bits 6, so
        // 9 * 10 + 6 = 96. Without modifiers it is 90.
        seen.push_back(key * 10 + shift.Modifiers().Bits());
        // The key is passed by reference. At zero nothing is left to move the focus, which
        // therefore stays on the first button.
        key = 0;
    };
    Input().Key(ui::keys::Tab, ShiftKey::Ctrl | ShiftKey::Alt);
    Input().Key(ui::keys::Tab);
    EXPECT_EQ(seen, (std::vector<int>{96, 90}));
    EXPECT_TRUE(buttons[0]->Focused());
}

TEST_F(Keys, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
    buttons[1]->SetDefault(true);
    buttons[2]->SetCancel(true);
    auto* label = new ui::Label(&GetForm());
    label->SetParent(&GetForm());
    (void)label;
    // Without an active control the keys can only be meant for the form, which hands them to its
    // default and cancel buttons.
    GetForm().SetActiveControl(nullptr);
    Input().Key(ui::keys::Return);
    Input().Key(ui::keys::Escape);
    // On a focused button Enter clicks that one.
    GetForm().SetActiveControl(buttons[0]);
    // B1 is still the default button, but the focused button comes first.
    Input().Key(ui::keys::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"click B1", "click B2", "click B0"}));
}

TEST_F(Keys, ALabelAcceleratorFocusesItsControlAndAButtonAcceleratorClicks) {
    auto* label = new ui::Label(&GetForm());
    label->SetParent(&GetForm());
    label->SetCaption("&Плэйлист:");
    // One label is tied to its control by pointer, the other by name. Both ways must lead to the
    // focus.
    label->SetFocusControl(buttons[1]);
    buttons[0]->SetCaption("&Open");
    auto* second = new ui::Label(&GetForm());
    second->SetParent(&GetForm());
    second->SetCaption("&Files");
    second->SetFocusControlName("B2");
    // The label cannot take the focus itself, so its accelerator passes it on to the control named
    // B2.
    Input().Key('F', ShiftKey::Alt);
    EXPECT_TRUE(buttons[2]->Focused());
    Input().Key('O', ShiftKey::Alt);
    EXPECT_EQ(log, (std::vector<std::string>{"click B0"}));
    // Called directly with a character, as Cyrillic letters have no key code to send here. The
    // lower-case letter matches the capital one in the caption.
    EXPECT_TRUE(label->DialogChar(U'п'));
    EXPECT_TRUE(buttons[1]->Focused());
}

TEST(Form, ModelessEventsRunInOrder) {
    HeadlessOnly();
    std::vector<std::string> events;
    // On the heap, because Form::Free below destroys it; OnDestroy is the last event expected.
    auto* form = new ui::Form(nullptr);
    form->OnShow = [&](ui::Component&) { events.push_back("show"); };
    form->OnActivate = [&](ui::Component&) { events.push_back("activate"); };
    form->OnHide = [&](ui::Component&) { events.push_back("hide"); };
    form->OnClose = [&](ui::Component&, ui::CloseAction& a) {
        events.push_back("close");
        // The handler decides through the reference what closing does. Hide keeps the form alive,
        // so its visibility can still be read after Close().
        a = ui::CloseAction::Hide;
    };
    form->OnDestroy = [&](ui::Component&) { events.push_back("destroy"); };
    form->Show();
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), form);
    form->Close();
    EXPECT_FALSE(form->Visible());
    ui::Form::Free(form);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close", "hide", "destroy"}));
}

TEST(Form, ComingBackFromAnotherProgramIsNoNewActivation) {
    ui::HeadlessEnvironment& env = HeadlessOnly();
    std::vector<std::string> events;
    ui::Form first(nullptr), second(nullptr);
    for (ui::Form* f : {&first, &second}) {
        // The forms lie side by side, from 0 to 300 and from 400 to 700, so the press at 10,10 of
        // the first one is not covered by the second.
        f->SetBounds(f == &first ? 0 : 400, 0, 300, 200);
        // f is captured by value, since the loop variable is gone by the time the handler runs.
        f->OnActivate = [&events, f, &first](ui::Component&) {
            events.push_back(f == &first ? "first" : "second");
        };
    }
    first.Show();
    second.Show();
    ui::HeadlessInput input(env.Backend().Windows());
    input.ReturnFromOtherProgram();
    // A press on the other form makes it the active one: that counts.
    input.Click(ui::HeadlessInput::At(first, {10, 10}));
    input.ReturnFromOtherProgram();
    // The two entries at the start come from Show(), the last from the press. Neither return from
    // the other program adds one.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &first);
}

TEST(Form, CloseCanBeRefused) {
    HeadlessOnly();
    ui::Form form(nullptr);
    // None refuses the closing: Close() comes back and the form is still on show.
    form.OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::None; };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible());
}

TEST(Form, ShowModalRunsUntilAButtonSetsTheModalResult) {
    ui::HeadlessEnvironment& env = HeadlessOnly();
    ui::Form owner(nullptr);
    owner.Show();
    ui::Form dialog(nullptr);
    dialog.SetBorderStyle(ui::FormBorderStyle::Dialog);
    dialog.SetPosition(ui::FormPosition::ScreenCenter);
    dialog.SetBounds(0, 0, 200, 100);
    auto* ok = new ui::Button(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(ui::ModalResult::Ok);
    ok->SetDefault(true);
    ui::Application::Instance().SetOwnerWindow(0x1234);
    // Two more windows of the thread that are not ours; the host had
    // disabled one of them itself, and it stays so.
    ui::HeadlessWindowSystem& windows = env.Backend().Windows();
    windows.AddThreadWindow(0x5678);
    windows.AddThreadWindow(0x9abc);
    windows.EnableForeignWindow(0x9abc, false);
    // These states exist only while the dialog runs, so the idle action notes them and the checks
    // follow after ShowModal has returned.
    bool ownerDisabled = false, hostDisabled = false, otherDisabled = false;
    std::vector<std::string> events;
    dialog.OnClose = [&](ui::Component&, ui::CloseAction&) { events.push_back("close"); };
    dialog.OnHide = [&](ui::Component&) {
        // Tells whether the modal result is already set when the form hides.
        events.push_back(dialog.GetModalResult() == ui::ModalResult::Ok ? "hide ok" : "hide");
    };
    // Has to be queued first: ShowModal does not return until the dialog ends, and this action is
    // what ends it. Return clicks the default button, whose modal result closes the dialog.
    env.Backend().QueueIdleAction([&] {
        ownerDisabled = !owner.Enabled();
        hostDisabled = !windows.ForeignWindowEnabled(0x1234);
        otherDisabled = !windows.ForeignWindowEnabled(0x5678);
        ui::HeadlessInput(env.Backend().Windows()).Key(ui::keys::Return);
    });
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    // The application object is shared by all tests, so the owner window is taken back before
    // anything else is checked.
    ui::Application::Instance().SetOwnerWindow(0);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(hostDisabled);
    EXPECT_TRUE(owner.Enabled());
    EXPECT_TRUE(windows.ForeignWindowEnabled(0x1234));
    EXPECT_TRUE(otherDisabled);
    EXPECT_TRUE(windows.ForeignWindowEnabled(0x5678));
    // Only windows that the dialog disabled itself are enabled again. This one was disabled
    // beforehand, so it must not come back enabled.
    EXPECT_FALSE(windows.ForeignWindowEnabled(0x9abc));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"close", "hide ok"}));
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &owner);
    // Centred on the 1280 x 1024 screen.
    EXPECT_EQ(dialog.Left(), 540);
    EXPECT_EQ(dialog.Top(), 462);
}

TEST(Form, EscAndTheCloseBoxEndAModalShowingWithCancel) {
    ui::HeadlessEnvironment& env = HeadlessOnly();
    // The first pass presses Esc, the second asks the window to close. Each has a new dialog, so
    // no result is carried over.
    for (int way = 0; way < 2; ++way) {
        ui::Form dialog(nullptr);
        auto* cancel = new ui::Button(&dialog);
        cancel->SetParent(&dialog);
        cancel->SetCancel(true);
        cancel->SetModalResult(ui::ModalResult::Cancel);
        env.Backend().QueueIdleAction([&] {
            if (way == 0)
                ui::HeadlessInput(env.Backend().Windows()).Key(ui::keys::Escape);
            else
                dialog.WindowCloseRequested();
        });
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Cancel) << way;
    }
}

TEST(Form, ShowModalOfAVisibleFormIsAnError) {
    HeadlessOnly();
    ui::Form form(nullptr);
    form.Show();
    // The exception reaches the caller here, unlike one raised in an event handler, which ends up
    // in the error box.
    EXPECT_THROW(form.ShowModal(), sys::Exception);
}

TEST(Form, ClientSizeIsInsideTheFrame) {
    HeadlessOnly();
    ui::Form form(nullptr);
    form.SetBorderStyle(ui::FormBorderStyle::ToolWindow);
    form.SetClientWidth(503);
    form.SetClientHeight(184);
    EXPECT_EQ(form.ClientWidth(), 503);
    EXPECT_EQ(form.ClientHeight(), 184);
    // Setting the client size makes the whole form grow by its frame.
    EXPECT_GT(form.Width(), 503);
    form.SetBounds(10, 20, form.Width(), form.Height());
    ui::Insets frame = form.Frame();
    // The form's position is that of its outer corner, so the client area starts further in by the
    // frame's left and top.
    EXPECT_EQ(form.ClientToScreen({0, 0}), (ui::Point{10 + frame.left, 20 + frame.top}));
}

TEST(Form, ScalingFromTheDesignedDensity) {
    HeadlessOnly();
    ui::Form form(nullptr);
    // Without a frame the whole form is client area, and the numbers below follow from the scale
    // alone.
    form.SetBorderStyle(ui::FormBorderStyle::None);
    form.SetClientWidth(209);
    form.SetClientHeight(107);
    auto* label = new ui::Label(&form);
    label->SetParent(&form);
    // Otherwise the label could take its size from its caption instead of from the scaling.
    label->SetAutoSize(false);
    label->SetBounds(8, 88, 129, 13);
    ui::Font f = label->GetFont();
    f.height = 11;
    label->SetFont(f);
    form.ScaleBy(120, 96);
    // The factor is 120 / 96 = 1.25, and results go to the nearest whole number: 209 gives 261.25
    // and so 261, 107 gives 133.75 and so 134. The font height goes from 11 over 13.75 to 14.
    EXPECT_EQ(form.ClientWidth(), 261);
    EXPECT_EQ(form.ClientHeight(), 134);
    EXPECT_EQ(label->BoundsRect(), ui::Rect::FromSize(10, 110, 161, 16));
    EXPECT_EQ(label->GetFont().height, 14);
}

TEST(Form, AnErrorInAnEventGoesToTheErrorBox) {
    HeadlessOnly();
    ui::Form form(nullptr);
    form.OnShow = [](ui::Component&) { throw sys::Exception("Не вышло"); };
    // Empties the list of boxes left by earlier tests, so that exactly one is expected afterwards.
    Platform::Get().TakeMessageBoxes();
    form.Show();
    auto boxes = Platform::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Не вышло.");
    // The error ends the handler but not the showing: Show() comes back normally and the form is
    // up.
    EXPECT_TRUE(form.Visible());
}

} // namespace
} // namespace test
