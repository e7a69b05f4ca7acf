// List boxes on the headless backend: rows, selection by mouse and keys,
// top row, row at a point, owner-drawn rows, and the automatic drag.
#include "controls_fixture.h"

#include "ui/combo_box.h"
#include "ui/cursors.h"
#include "ui/drag_machine.h"
#include "ui/list_box.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using ui::ShiftKey;
using ui::ShiftState;

// Ten rows of 16 pixels in a box that shows eight, so tests can scroll by at most two rows. The
// form, the input and window helpers and the log come from ControlsFixture.
class ListBoxes : public ::testing::Test, public ControlsFixture {
protected:
    ListBoxes() {
        // The form is given as owner, and the fixture itself does not delete the list box.
        list = new ui::ListBox(&GetForm());
        list->SetName("PlayListBox");
        list->SetParent(&GetForm());
        // A border of 2 pixels on each side leaves 133 by 128 inside, and 128 / 16 is exactly 8
        // rows, so the integral height has nothing to trim.
        list->SetBounds(16, 24, 137, 132);
        list->SetItemHeight(16);
        list->SetMultiSelect(true);
        list->SetIntegralHeight(true);
        for (const char* t : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            list->AddItem(t);
    }
    // Rows come out in ascending order, whatever order they were selected in.
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < list->Count(); ++i)
            if (list->Selected(i)) rows.push_back(i);
        return rows;
    }
    // The point lies dy pixels below the row's top, counted from the current top row. With top row
    // 1, row 6 gives (6 - 1) * 16 + 4 = 84. Work it out again after scrolling, as an older point
    // then hits another row.
    ui::Point Row(int row, int dy = 4) { return At(*list, 10, (row - list->TopIndex()) * 16 + dy); }
    ui::ListBox* list;
};

// After the insertion the rows are Z A B C D and so on; deleting row 3 removes C. The target of a
// move is the index after removal: Z ends at 4, behind A B D E. Ten rows remain, so Item(10) is
// one past the last.
TEST_F(ListBoxes, RowsFollowInsertDeleteAndMove) {
    list->InsertItem(0, "Z");
    list->DeleteItem(3);
    list->MoveItem(0, 4);
    EXPECT_EQ(list->Items(),
              (std::vector<std::string>{"A", "B", "D", "E", "Z", "F", "G", "H", "I", "J"}));
    EXPECT_THROW(list->Item(10), std::out_of_range);
    EXPECT_THROW(list->DeleteItem(-1), std::out_of_range);
    EXPECT_THROW(list->InsertItem(11, "x"), std::out_of_range);
}

// A list box and a combo box read the same items from the same text.
TEST_F(ListBoxes, ItemsTextEndsLinesAtCrLfCrOrLf) {
    using Items = std::vector<std::string>;
    // CR LF together end one line, but LF CR ends two and leaves an empty item between them. A
    // terminator at the end of the text starts no further item, while a lone one yields a single
    // empty item.
    struct Case {
        const char* text;
        Items items;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"one\n\rtwo", {"one", "", "two"}},
        {"one\r\r\n", {"one", ""}},
        {"\n", {""}},
        {"a b\tc", {"a b\tc"}},
    };
    auto* combo = new ui::ComboBox(&GetForm());
    combo->SetParent(&GetForm());
    for (const Case& c : cases) {
        list->SetItemsText(c.text);
        combo->SetItemsText(c.text);
        EXPECT_EQ(list->Items(), c.items) << testing::PrintToString(c.text);
        EXPECT_EQ(combo->Items(), c.items) << testing::PrintToString(c.text);
        // Writing puts one LF after each item, the last included, whatever line ends were read:
        // "one\rtwo\r" comes back as "one\ntwo\n".
        std::string text;
        for (const std::string& item : c.items)
            text += item + "\n";
        EXPECT_EQ(list->ItemsText(), text);
        EXPECT_EQ(combo->ItemsText(), text);
    }
}

TEST_F(ListBoxes, GeometryTopRowAndRowAtAPoint) {
    EXPECT_EQ(list->ClientRect(), (ui::Rect{0, 0, 133, 128}));
    EXPECT_EQ(list->VisibleRows(), 8);
    // Ten rows less the eight visible make 2 the highest top row; negative values are raised to 0.
    list->SetTopIndex(5);
    EXPECT_EQ(list->TopIndex(), 2); // the last row stays at the bottom
    list->SetTopIndex(-3);
    EXPECT_EQ(list->TopIndex(), 0);
    list->SetTopIndex(1);
    struct Case {
        ui::Point p;
        ui::RowHit hit;
        int row;
    };
    // With row 1 on top, y = 127 falls in place 7 and so on row 8. Points outside the client area
    // give -1, even when OrAfterLast is asked for.
    for (const Case& c : std::vector<Case>{{{5, 0}, ui::RowHit::ExistingOnly, 1},
                                           {{5, 127}, ui::RowHit::ExistingOnly, 8},
                                           {{5, 128}, ui::RowHit::ExistingOnly, -1},
                                           {{-1, 5}, ui::RowHit::ExistingOnly, -1},
                                           {{5, -1}, ui::RowHit::OrAfterLast, -1}})
        EXPECT_EQ(list->ItemAtPos(c.p, c.hit), c.row) << c.p.x << "," << c.p.y;
    list->SetItems({"x", "y"});
    // 40 / 16 is place 2, but only rows 0 and 1 exist. OrAfterLast turns the empty space into the
    // row count, which suits an insertion position.
    EXPECT_EQ(list->ItemAtPos({5, 40}, ui::RowHit::ExistingOnly), -1);
    EXPECT_EQ(list->ItemAtPos({5, 40}, ui::RowHit::OrAfterLast), 2);
}

TEST_F(ListBoxes, ClicksSelectWithShiftAndCtrl) {
    struct Step {
        int row;
        ShiftState shift;
        std::vector<int> selected;
    };
    // The steps build on each other. A Ctrl click toggles one row and moves the anchor even when
    // it deselects, as on row 3; a Shift click then replaces the selection with the range from
    // that anchor.
    const std::vector<Step> steps{
        {2, {}, {2}},
        {5, ShiftKey::Shift, {2, 3, 4, 5}},
        {7, ShiftKey::Ctrl, {2, 3, 4, 5, 7}},
        {3, ShiftKey::Ctrl, {2, 4, 5, 7}},
        {1, ShiftKey::Shift, {1, 2, 3}}, // from the anchor set by the last Ctrl click
        {6, {}, {6}},
    };
    int clicks = 0;
    list->OnClick = [&](ui::Component&) { ++clicks; };
    for (const Step& s : steps) {
        Input().Click(Row(s.row), s.shift);
        EXPECT_EQ(SelectedRows(), s.selected) << "row " << s.row;
        // The current row follows the click even when Ctrl has just deselected it, and OnClick
        // comes once for each click.
        EXPECT_EQ(list->ItemIndex(), s.row);
    }
    EXPECT_EQ(clicks, 6);
    EXPECT_TRUE(list->Focused());
}

TEST_F(ListBoxes, ArrowKeysMoveTheSelectionAndScroll) {
    Input().Click(Row(6));
    // Row 8 lies just below the visible rows 0 to 7, so the second Down scrolls by one. The plain
    // arrows also move the anchor, from which Shift+Up then selects 7 to 8.
    Input().Key(ui::keys::Down);
    Input().Key(ui::keys::Down);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{8}));
    EXPECT_EQ(list->TopIndex(), 1);
    Input().Key(ui::keys::Up, ShiftKey::Shift);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{7, 8}));
    Input().Key(ui::keys::Home);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListBoxes, SingleSelectionKeepsOneRow) {
    list->SetMultiSelect(false);
    list->SetItemIndex(3);
    // In single selection, selecting row 5 drops row 3 and moves the current row along. An index
    // out of range is then ignored and clears nothing.
    list->SetSelected(5, true);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{5}));
    list->SetItemIndex(42);
    EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(ListBoxes, OwnerDrawnRowsGetAPreparedCanvasThenTheFocusRectangle) {
    list->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    list->SetColor(ui::Color::System(ui::SystemColor::TooltipBackground));
    struct Drawn {
        int index;
        ui::Rect rect;
        ui::OwnerDrawState state;
        ui::Color brush;
        ui::Color text;
    };
    std::vector<Drawn> drawn;
    // The canvas colours are recorded before the handler draws, so they are those the list box
    // prepared for this row.
    list->OnDrawItem = [&](ui::Component&, int index, ui::Rect rect, ui::OwnerDrawState state) {
        ui::Canvas& canvas = list->Canvas();
        drawn.push_back(
            {index, rect, state, canvas.CurrentBrush().color, canvas.CurrentFont().color});
        canvas.FillRect(rect);
        canvas.TextOut(rect.left + 20, rect.top, list->Item(index));
    };
    Input().Click(Row(1));
    // Drops whatever was painted during the click, so that one render accounts for the eight
    // entries: the visible rows, not all ten.
    drawn.clear();
    Windows().Render(GetForm());
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[1].index, 1);
    EXPECT_EQ(drawn[1].rect, ui::Rect::FromSize(0, 16, 133, 16));
    // The clicked row is selected and focused, which sets the first two flags; row 0 has none set
    // and keeps the list box's own colour.
    EXPECT_EQ(drawn[1].state, (ui::OwnerDrawState{true, true, false}));
    EXPECT_EQ(drawn[1].brush, ui::Color::System(ui::SystemColor::Highlight));
    EXPECT_EQ(drawn[1].text, ui::Color::System(ui::SystemColor::HighlightText));
    EXPECT_EQ(drawn[0].state, (ui::OwnerDrawState{}));
    EXPECT_EQ(drawn[0].brush, ui::Color::System(ui::SystemColor::TooltipBackground));
    // The row's text lands 20 pixels in, at the list box's place on the form.
    bool found = false;
    // The sums are the list box's position, its 2 pixel border and the offset inside: 20 across,
    // one row of 16 down. The handler itself draws in client coordinates.
    for (const auto& t : Windows().Texts(GetForm()))
        if (t.text == "B") found = t.x == 16 + 2 + 20 && t.y == 24 + 2 + 16;
    EXPECT_TRUE(found);
    // The focus rectangle is drawn by inversion on the selected row's colour.
    const ui::Bitmap& pixels = Windows().Render(GetForm());
    // The first pixel is the row's top left corner, the second lies one pixel inside it. The
    // handler fills the whole row, so the corner can differ only if the focus rectangle is drawn
    // after it.
    EXPECT_NE(pixels.At(18, 26 + 16), pixels.At(19, 26 + 17));
}

// The drag machinery through a second list box.
class ListDrag : public ListBoxes {
protected:
    ListDrag() {
        other = new ui::ListBox(&GetForm());
        other->SetName("FileListBox");
        other->SetParent(&GetForm());
        other->SetBounds(160, 24, 136, 132);
        other->SetItemHeight(16);
        other->SetItems({"x.mp3", "y.mp3"});
        for (ui::ListBox* l : {list, other}) {
            l->SetDragMode(ui::DragMode::Automatic);
            // The log line keeps the accept flag as it arrived, before acceptNone can change it.
            // The names are in the numeric order of DragState: enter 0, leave 1, move 2.
            l->OnDragOver = [this](ui::Component& sender, ui::Component& source, int x, int y,
                                   ui::DragState state, bool& accept) {
                static const char* names[] = {"enter", "leave", "move"};
                log.push_back(sender.Name() + " " + names[static_cast<int>(state)] + " " +
                              (accept ? "t" : "f") + " " + source.Name() + " " + std::to_string(x) +
                              "," + std::to_string(y));
                if (acceptNone) accept = false;
                // The target sets the cursor on the source as the drag enters, so the shown
                // cursor, 1 or 3, tells which list box was entered last.
                if (state == ui::DragState::Enter)
                    static_cast<ui::Control&>(source).SetDragCursor(&sender == list ? 1 : 3);
            };
            l->OnDragDrop = [this](ui::Component& sender, ui::Component& source, int x, int y) {
                log.push_back("drop " + sender.Name() + " from " + source.Name() + " " +
                              std::to_string(x) + "," + std::to_string(y));
            };
            // A null target, logged as "-", means that the drag ended without a drop.
            l->OnEndDrag = [this](ui::Component& sender, ui::Component* target, int, int) {
                log.push_back("end " + sender.Name() + " " + (target ? target->Name() : "-"));
            };
            // Tells a drag from a click: releasing an active drag logs no "up", while a press that
            // never became a drag does.
            l->OnMouseUp = [this](ui::Component& s, ui::MouseButton, ShiftState, int, int) {
                log.push_back("up " + s.Name());
            };
        }
        list->SetSelected(1, true);
        list->SetSelected(3, true);
    }
    ui::ListBox* other;
    // Tests may set this in mid-drag; the handler reads it at each call.
    bool acceptNone = false;
};

TEST_F(ListDrag, APressOnASelectedRowDragsTheSelectionUnchanged) {
    Input().MoveTo(Row(3, 5));
    Input().Press();
    // The press alone marks the list box as dragging, but the machine becomes active only once the
    // pointer has moved 5 pixels, from y = 53 to 58.
    EXPECT_TRUE(list->Dragging());
    EXPECT_FALSE(ui::DragMachine::Instance().Active());
    Input().MoveTo(Row(3, 9)); // 4 pixels: not yet
    EXPECT_TRUE(log.empty());
    Input().MoveTo(Row(3, 10));
    EXPECT_TRUE(ui::DragMachine::Instance().Active());
    Input().MoveTo(Row(4, 10));
    EXPECT_EQ(Windows().ShownCursor(), 1);
    Input().MoveTo(At(*other, 5, 20));
    EXPECT_EQ(Windows().ShownCursor(), 3);
    Input().Release();
    // The leave position is in the left box's coordinates: 5 pixels inside the other box is 160 +
    // 2 + 5 = 167 on the form, less 16 + 2 gives 149. On release, leave comes before drop and end
    // comes last.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "PlayListBox enter t PlayListBox 10,58",
                       "PlayListBox move t PlayListBox 10,74",
                       "PlayListBox leave t PlayListBox 149,20",
                       "FileListBox enter t PlayListBox 5,20",
                       "FileListBox leave t PlayListBox 5,20",
                       "drop FileListBox from PlayListBox 5,20",
                       "end PlayListBox FileListBox",
                   }));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(ui::Screen::Instance().CaptureControl(), nullptr);
}

TEST_F(ListDrag, TheFinalLeaveDecidesWhetherTheDropFollows) {
    Input().MoveTo(Row(1));
    Input().Press();
    Input().MoveAlong(At(*other, 5, 20), 3);
    acceptNone = true;
    log.clear();
    Input().MoveTo(At(*other, 5, 30));
    EXPECT_EQ(Windows().ShownCursor(), ui::cursors::NoDrop);
    Input().Release();
    // The flag is true again at the leave although the move before it refused: acceptance starts
    // afresh at each call, and the answer to this last one rules out the drop.
    EXPECT_EQ(log, (std::vector<std::string>{"FileListBox move t PlayListBox 5,30",
                                             "FileListBox leave t PlayListBox 5,30",
                                             "end PlayListBox -"}));
}

TEST_F(ListDrag, AControlWithoutADragOverHandlerDoesNotAccept) {
    // The drop handler stays in place, but without the drag-over handler it is not reached.
    other->OnDragOver.Clear();
    Input().MoveTo(Row(1));
    Input().Press();
    Input().MoveAlong(At(*other, 5, 20), 3);
    EXPECT_EQ(Windows().ShownCursor(), ui::cursors::NoDrop);
    Input().Release();
    EXPECT_EQ(log.back(), "end PlayListBox -");
}

TEST_F(ListDrag, ADragThatNeverBecameActiveIsAPlainClick) {
    Input().MoveTo(Row(3));
    Input().Press();
    // Two pixels are under the drag threshold. The release therefore reduces the selection of rows
    // 1 and 3 to the clicked row, with the end of the drag logged before the mouse-up.
    Input().MoveTo(Row(3, 6));
    Input().Release();
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
    EXPECT_EQ(log, (std::vector<std::string>{"end PlayListBox -", "up PlayListBox"}));
}

TEST_F(ListDrag, EscCancelsAnActiveDragAsAClickAtThePointer) {
    Input().MoveTo(Row(3));
    Input().Press();
    // Two rows are 32 pixels, so the drag is active when Esc comes. The row under the pointer is
    // selected, not the one pressed.
    Input().MoveTo(Row(5));
    Input().Key(ui::keys::Escape);
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(SelectedRows(), (std::vector<int>{5}));
    Input().Release();
}

TEST_F(ListDrag, PressesWithModifiersChangeTheSelectionAndDoNotDrag) {
    struct Case {
        int row;
        ShiftState shift;
        bool drags;
        std::vector<int> selected;
    };
    for (const Case& c : std::vector<Case>{
             {1, ShiftKey::Shift, false, {1, 2, 3}}, // selected row, Shift alone: select
             {1, ShiftKey::Ctrl, true, {1, 3}},      // selected row with Ctrl: drag as is
             {5, {}, true, {5}},                     // other row: select, then drag
             {5, ShiftKey::Ctrl, false, {1, 3, 5}},  // other row with Ctrl: no drag
         }) {
        // Restores rows 1 and 3 for each case, with the anchor on row 3. That is why the Shift
        // press on row 1 selects 1 to 3.
        list->UserClickRow(1, {});
        list->UserClickRow(3, ShiftKey::Ctrl);
        Input().MoveTo(Row(c.row));
        Input().Press(ui::MouseButton::Left, c.shift);
        EXPECT_EQ(list->Dragging(), c.drags) << c.row;
        EXPECT_EQ(SelectedRows(), c.selected) << c.row;
        // The press is wound up by hand: the machine forgets the list box before the button comes
        // up, and the lost capture follows, so that no drag is carried into the next case.
        ui::DragMachine::Instance().Forget(*list);
        Input().Release();
        list->WindowCaptureLost();
    }
}

} // namespace
} // namespace test
