// The combo box's drop-down list and keys on the headless backend, where
// the peer stands in for the native control; and the list box's client
// width there, which has no scroll bar to leave out.
#include "controls_fixture.h"

#include "headless/headless_combo_box_peer.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

using ui::ShiftKey;

constexpr std::uint16_t kF4 = 115;

// A state the combo box is put in (make) and taken out of again (undo).
struct Condition {
    const char* what;
    std::function<void()> make;
    // Has to leave the combo box able to open again, since the cases of a table run one after
    // another on the same controls.
    std::function<void()> undo;
};

// A form with a three-item combo box, a default OK button and a Cancel button. The handlers write
// to the shared log, so a test can compare not only which events ran but also their order.
class ComboBoxes : public ::testing::Test, public ControlsFixture {
protected:
    ComboBoxes() {
        combo = Add<ui::ComboBox>(8, 44, 193, 21);
        combo->SetItems({"a.mp3", "b.mp3", "c.mp3"});
        // Logs the text as it is when the handler runs, so the entry also shows that the new text
        // is in place before OnChange.
        combo->OnChange = [this](ui::Component&) { log.push_back("change " + combo->Text()); };
        combo->OnDropDown = [this](ui::Component&) { log.push_back("drop down"); };
        combo->OnCloseUp = [this](ui::Component&) { log.push_back("close up"); };
        ok = AddButton("OK");
        ok->SetDefault(true);
        cancel = AddButton("Cancel");
        cancel->SetCancel(true);
        // The focus starts in the combo box, because the key tests send their input without
        // choosing a control first.
        combo->SetFocus();
    }

    // Parents the control to the form before placing it; the bounds are therefore in the form's
    // client coordinates.
    template <typename T> T* Add(int left, int top, int width, int height) {
        auto* c = new T(&GetForm());
        c->SetParent(&GetForm());
        c->SetBounds(left, top, width, height);
        return c;
    }
    ui::Button* AddButton(const std::string& caption) {
        // The count is taken before the new button joins the form, so buttons stack downwards:
        // with one control there the top is 10 + 30 = 40, with two it is 70.
        auto* b =
            Add<ui::Button>(220, 10 + 30 * static_cast<int>(GetForm().Controls().size()), 75, 25);
        b->SetCaption(caption);
        // The caption is captured by value, as the handler outlives this call and its parameter.
        b->OnClick = [this, caption](ui::Component&) { log.push_back("click " + caption); };
        return b;
    }
    // Looks the peer up on each call instead of keeping it. The combo box must have a headless
    // peer at that moment.
    ui::HeadlessComboBoxPeer& Peer() {
        return *dynamic_cast<ui::HeadlessComboBoxPeer*>(combo->Peer());
    }
    // The middle of the arrow button, and of an item's row in the open list.
    ui::Point Arrow() {
        ui::Rect b = combo->ButtonRect();
        return At(*combo, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // The peer gives row rectangles in the coordinates that the input takes, so no At() is needed
    // here. An item outside the visible rows has an empty rectangle, so the index must be that of
    // a row on show.
    ui::Point Row(int index) {
        ui::Rect r = Peer().DroppedItemRect(index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    ui::ComboBox* combo;
    ui::Button* ok;
    ui::Button* cancel;
};

TEST_F(ComboBoxes, TheProgramOpensAndClosesTheList) {
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    // The open list is one value for the whole backend, not one per combo box, which is how a test
    // can tell whose list is up.
    EXPECT_EQ(ui::HeadlessComboBoxPeer::DroppedList(), &Peer());
    combo->SetDroppedDown(true);
    combo->SetDroppedDown(false);
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(ui::HeadlessComboBoxPeer::DroppedList(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up"}));
    // Four calls made two changes, one opening and one closing. The repeated calls reached neither
    // the handlers nor the peer.
    EXPECT_EQ(Peer().ChangeCount(ui::PeerChange::DropDown), 2);
}

TEST_F(ComboBoxes, AHandlerThatClosesTheListAsItOpensLeavesItClosed) {
    // The handler runs inside the outer SetDroppedDown(true). That call must notice on return that
    // the list has been closed meanwhile, and must not leave it marked as open.
    combo->OnDropDown = [this](ui::Component&) {
        log.push_back("drop down");
        combo->SetDroppedDown(false);
    };
    combo->SetDroppedDown(true);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(ui::HeadlessComboBoxPeer::DroppedList(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up"}));
}

TEST_F(ComboBoxes, OpeningIsRefusedUnlessTheComboBoxIsShownAndEnabled) {
    auto* panel = Add<ui::Panel>(0, 100, 200, 60);
    // Each condition is made before the attempt to open and undone after it. The two panel cases
    // keep the combo box itself visible and enabled, so the refusal there can come only from its
    // parent.
    const std::vector<Condition> cases{
        {"hidden", [&] { combo->Hide(); }, [&] { combo->Show(); }},
        {"disabled", [&] { combo->SetEnabled(false); }, [&] { combo->SetEnabled(true); }},
        {"on a hidden panel",
         [&] {
             combo->SetParent(panel);
             panel->Hide();
         },
         [&] {
             panel->Show();
             combo->SetParent(&GetForm());
         }},
        {"on a disabled panel",
         [&] {
             combo->SetParent(panel);
             panel->SetEnabled(false);
         },
         [&] {
             panel->SetEnabled(true);
             combo->SetParent(&GetForm());
         }},
        {"on a hidden form", [&] { GetForm().Hide(); }, [&] { GetForm().Show(); }},
        {"without a parent", [&] { combo->SetParent(nullptr); },
         [&] { combo->SetParent(&GetForm()); }},
    };
    for (const Condition& c : cases) {
        c.make();
        combo->SetDroppedDown(true);
        EXPECT_FALSE(combo->DroppedDown()) << c.what;
        c.undo();
        // Checked after the undo, so it covers both a handler run by the refused attempt and a
        // list that opens late, once the obstacle is gone.
        EXPECT_TRUE(log.empty()) << c.what;
    }
    // With all conditions undone the same call succeeds, which ties the refusals above to the
    // conditions.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
}

TEST_F(ComboBoxes, TheListClosesWhenTheComboBoxCannotShowIt) {
    // Serves two cases: it takes the focus away, and it opens a list of its own. It has no
    // handlers, so the log holds the events of the first combo box alone.
    auto* other = Add<ui::ComboBox>(8, 120, 100, 21);
    const std::vector<Condition> cases{
        {"hidden", [&] { combo->Hide(); }, [&] { combo->Show(); }},
        {"disabled", [&] { combo->SetEnabled(false); }, [&] { combo->SetEnabled(true); }},
        {"taken off its parent", [&] { combo->SetParent(nullptr); },
         [&] { combo->SetParent(&GetForm()); }},
        {"the focus moved on", [&] { other->SetFocus(); }, [&] { combo->SetFocus(); }},
        {"another list opened", [&] { other->SetDroppedDown(true); },
         [&] { other->SetDroppedDown(false); }},
    };
    for (const Condition& c : cases) {
        combo->SetDroppedDown(true);
        // Stops the test here, because a list that never opened would pass the check for being
        // closed.
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        // Drops the "drop down" entry of the opening, so what follows is the work of the condition
        // alone.
        log.clear();
        c.make();
        EXPECT_FALSE(combo->DroppedDown()) << c.what;
        EXPECT_EQ(log, (std::vector<std::string>{"close up"})) << c.what;
        c.undo();
    }
}

TEST_F(ComboBoxes, APressOnTheArrowOpensAndAPressOnARowChoosesAndCloses) {
    // The edit field is no button.
    Input().Click(At(*combo, 10, 10));
    EXPECT_FALSE(combo->DroppedDown());
    // Choosing an item from the program runs no OnChange: the log compared below holds no "change
    // a.mp3".
    combo->SetItemIndex(0);
    Input().Click(Arrow());
    ASSERT_TRUE(combo->DroppedDown());
    // The list lies under the combo box, one row per item.
    ui::Point bottomLeft = At(*combo, 0, combo->Height());
    // The rows lie one pixel inside the list's edge on either side: a combo box 193 wide gives
    // rows 191 wide, each 13 high.
    EXPECT_EQ(Peer().DroppedItemRect(0),
              ui::Rect::FromSize(bottomLeft.x + 1, bottomLeft.y + 1, combo->Width() - 2, 13));
    // There are items 0 to 2 only, so index 3 has no row and its rectangle is empty.
    EXPECT_EQ(Peer().DroppedItemRect(3), ui::Rect{});
    // What lies under the list does not get the press nor its release.
    auto* under = Add<ui::Button>(8, 70, 193, 40);
    // In the form, row 2 spans 92 to 105 from the top (44 + 21 + 1 + 2 * 13 = 92) and the button
    // spans 70 to 110, so the press on the row is also a press over the button.
    under->OnClick = [this](ui::Component&) { log.push_back("click under"); };
    GetForm().OnMouseUp = [this](ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {
        log.push_back("form release");
    };
    Input().Click(Row(2));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "c.mp3");
    // OnChange comes before OnCloseUp, and neither the button nor the form has an entry here.
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "change c.mp3", "close up"}));
    // A press beside the list closes it without a choice.
    log.clear();
    Input().Click(Arrow());
    // This is bare form, yet no "form release" is logged below: the click that closes the list is
    // used up by it as well.
    Input().Click(At(GetForm(), 280, 190));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up"}));
    // Closed, the pointer reaches the windows again.
    log.clear();
    // The point is 100 from the top of the form, where row 2 lay while the list was open.
    Input().Click(At(*under, 20, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"click under"}));
}

TEST_F(ComboBoxes, ALongListShowsDropDownCountRowsWithTheCurrentItem) {
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i)
        items.push_back("track " + std::to_string(i));
    combo->SetItems(items);
    combo->SetDropDownCount(4);
    // Item 9 has to be among the four rows, so the list opens scrolled to items 6 to 9 (9 - 4 + 1
    // = 6), with the current item at the bottom.
    combo->SetItemIndex(9);
    combo->SetDroppedDown(true);
    EXPECT_EQ(Peer().DroppedItemRect(5), ui::Rect{});
    ui::Rect first = Peer().DroppedItemRect(6);
    EXPECT_EQ(first.top, At(*combo, 0, combo->Height()).y + 1);
    EXPECT_EQ(Peer().DroppedItemRect(9).top, first.top + 3 * 13);
    EXPECT_EQ(Peer().DroppedItemRect(10), ui::Rect{});
    // Item 7 is in the second visible row. A choice that forgot the scroll position would give
    // "track 1".
    Input().Click(Row(7));
    EXPECT_EQ(combo->Text(), "track 7");
}

TEST_F(ComboBoxes, TheKeyboardOpensTheListAndChoosesItems) {
    struct Step {
        std::uint16_t key;
        ui::ShiftState shift;
        bool dropped;
        int index;
    };
    // The steps build on one another. F4 opens the list without choosing; the first Down goes from
    // -1 to 0. Alt with an arrow opens or closes and leaves the index alone, while a plain arrow
    // moves it whether the list is open or closed.
    const std::vector<Step> steps{
        {kF4, {}, true, -1},
        {ui::keys::Down, {}, true, 0},
        {ui::keys::Down, {}, true, 1},
        {kF4, {}, false, 1},
        {ui::keys::Down, ShiftKey::Alt, true, 1},
        {ui::keys::Up, ShiftKey::Alt, false, 1},
        {ui::keys::Down, {}, false, 2},
        {ui::keys::Down, {}, false, 2}, // the last item stays
        {ui::keys::Up, {}, false, 1},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Input().Key(steps[i].key, steps[i].shift);
        EXPECT_EQ(combo->DroppedDown(), steps[i].dropped) << i;
        EXPECT_EQ(combo->ItemIndex(), steps[i].index) << i;
    }
    // The second Down on the last item changes nothing and so adds no second "change c.mp3".
    EXPECT_EQ(log,
              (std::vector<std::string>{"drop down", "change a.mp3", "change b.mp3", "close up",
                                        "drop down", "close up", "change c.mp3", "change b.mp3"}));
}

TEST_F(ComboBoxes, EnterAndEscCloseAnOpenListAndOtherwiseReachTheFormsButtons) {
    struct Case {
        std::uint16_t key;
        bool dropped;
        bool zeroedByHandler;
        std::vector<std::string> log;
    };
    // An open list uses the key up before the form's buttons can have it. A handler that zeroes
    // the key comes earlier still: then neither the list nor a button reacts.
    const std::vector<Case> cases{
        {ui::keys::Return, false, false, {"click OK"}},
        {ui::keys::Escape, false, false, {"click Cancel"}},
        {ui::keys::Return, true, false, {"close up"}},
        {ui::keys::Escape, true, false, {"close up"}},
        {ui::keys::Return, false, true, {}},
        {ui::keys::Escape, false, true, {}},
        {ui::keys::Escape, true, true, {}},
    };
    for (const Case& c : cases) {
        combo->OnKeyDown = [&](ui::Component&, std::uint16_t& key, ui::ShiftState) {
            if (c.zeroedByHandler) key = 0;
        };
        combo->SetDroppedDown(c.dropped);
        // Cleared after the list is set up, since opening it logs "drop down" and the expected
        // logs hold only what the key did.
        log.clear();
        Input().Key(c.key);
        EXPECT_EQ(log, c.log) << c.key << " " << c.dropped << " " << c.zeroedByHandler;
        // The list survives the key in one case only, the one where it was open and the handler
        // zeroed the key.
        EXPECT_EQ(combo->DroppedDown(), c.dropped && c.zeroedByHandler);
        // The next case must start from a closed list. The entry this may log goes with the next
        // clear.
        combo->SetDroppedDown(false);
    }
}

TEST_F(ComboBoxes, TabLeavesTheComboBoxAndClosesItsList) {
    combo->SetDroppedDown(true);
    // The list does not hold on to Tab: the focus moves to the next control, and the list closes
    // with the loss of focus.
    Input().Key(ui::keys::Tab);
    EXPECT_TRUE(ok->Focused());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "close up"}));
}

TEST_F(ComboBoxes, TypingWhileTheListIsOpenEditsTheText) {
    combo->SetDroppedDown(true);
    Input().Type("x");
    EXPECT_EQ(combo->Text(), "x");
    EXPECT_TRUE(combo->DroppedDown());
    // The handler gets the character by reference, and a zero drops it: of "yz" only z arrives,
    // after the x already typed.
    combo->OnKeyPress = [](ui::Component&, char32_t& ch) {
        if (ch == 'y') ch = 0;
    };
    Input().Type("yz");
    EXPECT_EQ(combo->Text(), "xz");
}

TEST_F(ComboBoxes, ADestroyedComboBoxLeavesNoListHoldingThePointer) {
    // A form of its own, so that it can be destroyed with its list open while the fixture's form
    // lives on to take the click below.
    auto* other = new ui::Form(nullptr);
    other->SetBorderStyle(ui::FormBorderStyle::None);
    other->SetBounds(500, 50, 200, 100);
    auto* dropped = new ui::ComboBox(other);
    dropped->SetParent(other);
    dropped->SetItems({"x"});
    other->Show();
    dropped->SetDroppedDown(true);
    // Without an open list here, the check after the form is freed would prove nothing.
    ASSERT_NE(ui::HeadlessComboBoxPeer::DroppedList(), nullptr);
    ui::Form::Free(other);
    EXPECT_EQ(ui::HeadlessComboBoxPeer::DroppedList(), nullptr);
    // The click reaches the button only if the freed list no longer claims the pointer.
    Input().Click(At(*ok, 5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"click OK"}));
}

// Without scroll bars the rows of a headless list box take the whole width
// inside its edge, however many there are; a width that a window reports
// narrows them, and stays narrower by as much through a resize.
TEST(ListBoxClientWidth, FollowsWhatTheWindowReports) {
    ControlsFixture fixture;
    auto* list = new ui::ListBox(&fixture.GetForm());
    list->SetParent(&fixture.GetForm());
    list->SetBounds(10, 10, 137, 68);
    list->SetItemHeight(16);
    for (int i = 0; i < 10; ++i)
        list->AddItem("row " + std::to_string(i));
    // The edge takes 2 pixels on each side: 137 - 4 = 133.
    EXPECT_EQ(list->ClientWidth(), 133);
    EXPECT_EQ(list->ItemRect(1).Width(), 133);
    EXPECT_EQ(list->ItemAtPos({130, 5}, ui::RowHit::ExistingOnly), 0);
    // The window reports 16 less than 133, and the list box keeps that difference. Points from x =
    // 117 on then belong to no row, so 116 hits and 120 misses.
    list->WindowClientWidthChanged(117);
    EXPECT_EQ(list->ClientWidth(), 117);
    EXPECT_EQ(list->ItemRect(1).Width(), 117);
    EXPECT_EQ(list->ItemAtPos({116, 5}, ui::RowHit::ExistingOnly), 0);
    EXPECT_EQ(list->ItemAtPos({120, 5}, ui::RowHit::ExistingOnly), -1);
    list->SetBounds(10, 10, 157, 68);
    // 157 - 4 = 153 inside the edge, less the 16 kept from the report, is 137.
    EXPECT_EQ(list->ClientWidth(), 137);
    list->WindowClientWidthChanged(153);
    // A report equal to the full inner width takes the difference back to nothing.
    EXPECT_EQ(list->ClientWidth(), 153);
    // A width wider than the inside of the edge is no scroll bar at all.
    list->WindowClientWidthChanged(400);
    EXPECT_EQ(list->ClientWidth(), 153);
}

} // namespace
} // namespace test
