// Dragging in the editor: moving playlist rows, files into the playlist,
// rows out of it, the drop index, the cursors, the marker and the
// auto-scroll; and the drawing of the playlist's rows.
#include "editor_fixture.h"

#include "ui/button.h"
#include "ui/drag_machine.h"
#include "ui/file_list_box.h"
#include "ui/screen.h"
#include "ui/timer.h"

namespace test {
namespace {

// Gives one-letter entries from A on, so 3 rows become A, B and C and a test can read the order of
// the list as a word. Up to 26 rows stay letters.
std::string RowsText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(1, char('A' + i)) + "\r\n";
    return text;
}

class EditorDragTest : public EditorTest {
protected:
    TPlaylistEditor& ShownWith(int rows) {
        // The hand-off has to be in place before the form is shown. Shown keeps an existing
        // editor, so a loop that changes the row count must free the editor first.
        WriteHandOff(RowsText(rows));
        return Shown();
    }
    // The middle of a playlist row in screen coordinates (view row).
    ui::Point PlayRow(int viewRow) const { return At(*editor->PlayListBox, 40, viewRow * 16 + 8); }
};

TEST_F(EditorDragTest, MoveSelectedMakesOneBlockBeforeTheTarget) {
    // The target is an index in the list before the move. For B and D onto E, target 4 leaves A
    // and C ahead, then comes the block B, D, then E. An index of -1 means the top, and the row
    // count means the end.
    const struct {
        const char* what;
        int rows;
        std::vector<int> selected;
        int target;
        std::string after;
    } cases[] = {
        {"B and D onto E", 5, {1, 3}, 4, "ACBDE"},
        {"A and E onto C", 5, {0, 4}, 2, "BAECD"},
        {"three of ten onto the first row", 10, {2, 5, 7}, 0, "CFHABDEGIJ"},
        {"below the last row", 5, {0, 2}, 5, "BDEAC"},
        {"none stands for the top", 5, {3}, -1, "DABCE"},
        {"just before itself", 5, {1}, 1, "ABCDE"},
        {"just after itself", 5, {1}, 2, "ABCDE"},
        {"a block onto its own middle", 5, {1, 2, 3}, 3, "ABCDE"},
    };
    for (const auto& c : cases) {
        TPlaylistEditor& e = ShownWith(c.rows);
        SelectRows(c.selected);
        // Eight rows fit, so 2 is the last possible top row of the ten-row case. Starting scrolled
        // there lets the check for a top index of 0 show that a move scrolls back.
        e.PlayListBox->SetTopIndex(2);
        e.MoveSelected(c.target);
        std::string order;
        for (const std::string& entry : e.Entries())
            order += entry;
        EXPECT_EQ(order, c.after) << c.what;
        EXPECT_EQ(Rows(), e.Entries()) << c.what;
        // A move that leaves the order as it was, such as B just before itself, still marks the
        // list modified.
        EXPECT_TRUE(e.Modified()) << c.what;
        EXPECT_EQ(e.PlayListBox->SelCount(), 0) << c.what;
        EXPECT_EQ(e.PlayListBox->TopIndex(), 0) << c.what;
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorDragTest, MoveInAListOfFewerThanTwoRowsDoesNothing) {
    TPlaylistEditor& e = ShownWith(1);
    SelectRows({0});
    e.MoveSelected(1);
    EXPECT_EQ(e.Entries(), Lines{"A"});
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(e.PlayListBox->SelCount(), 1);
}

TEST_F(EditorDragTest, DraggingRowsWithTheMouseMovesThem) {
    TPlaylistEditor& e = ShownWith(5);
    SelectRows({1, 3});
    input.Drag(PlayRow(1), PlayRow(4)); // a press on a selected row keeps the selection
    EXPECT_EQ(e.Entries(), (Lines{"A", "C", "B", "D", "E"}));
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.DragTarget(), nullptr);
    EXPECT_EQ(e.MarkerIndex(), -1);
    EXPECT_FALSE(e.ScrollTimer()->Enabled());
}

TEST_F(EditorDragTest, DraggingFilesInsertsThemBeforeTheRowDroppedOn) {
    TPlaylistEditor& e = ShownWith(4);
    SelectFiles({"b.mp3", "d.mp2"});
    // The press lands in the second row, y 16 to 31, which is b.mp3 and already selected, so both
    // selected files travel.
    input.Drag(At(*e.FileListBox, 20, 16 + 8), PlayRow(2));
    // The files enter as the files they are, their folder with them.
    EXPECT_EQ(e.Entries(), (Lines{"A", "B", Full("b.mp3"), Full("d.mp2"), "C", "D"}));
    EXPECT_EQ(Rows(), (Lines{"A", "B", "b.mp3", "d.mp2", "C", "D"}));
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.FileListBox->SelCount(), 2);
}

TEST_F(EditorDragTest, DraggingRowsOntoTheFileListRemovesThem) {
    TPlaylistEditor& e = ShownWith(3);
    SelectRows({0, 2});
    input.Drag(PlayRow(0), At(*e.FileListBox, 30, 40));
    EXPECT_EQ(e.Entries(), Lines{"B"});
    EXPECT_TRUE(folder.Exists("a.mp3"));
    EXPECT_EQ(e.FileListBox->Count(), 4);
}

TEST_F(EditorDragTest, FilesDroppedOnTheFileListDoNothing) {
    TPlaylistEditor& e = ShownWith(2);
    SelectFiles({"a.mp3"});
    input.Drag(At(*e.FileListBox, 20, 8), At(*e.FileListBox, 20, 56));
    EXPECT_EQ(e.Entries(), (Lines{"A", "B"}));
    EXPECT_FALSE(e.Modified());
}

TEST_F(EditorDragTest, DropsOutsideAClientAreaChangeNothing) {
    TPlaylistEditor& e = ShownWith(5);
    const ui::Point outside[] = {
        At(*e.PlayListBox, 40, -1),                           // the sunken edge above the rows
        At(*e.PlayListBox, e.PlayListBox->ClientWidth(), 20), // the edge on the right
        At(*e.OKButton, 5, 5), At(e, 300, 170),               // the window's own background
    };
    for (const ui::Point& to : outside) {
        SelectRows({0});
        input.Drag(PlayRow(0), to);
        EXPECT_EQ(e.Entries(), (Lines{"A", "B", "C", "D", "E"})) << to.x << "," << to.y;
        EXPECT_FALSE(e.Modified());
        EXPECT_EQ(e.DragTarget(), nullptr);
    }
}

TEST_F(EditorDragTest, TheDropIndexAtAPoint) {
    // The index is the top row plus y / 16, in a client area 128 pixels high. The last three
    // pixels, 125 to 127, count as one row further: y 126 with top 2 gives 2 + 7 + 1 = 10. Without
    // that strip a full view would offer no place to drop after the last row. The result is capped
    // at the row count, so 5 rows give 5 at y 126, and a point outside gives -1.
    const struct {
        const char* what;
        int rows;
        int top;
        ui::Point at;
        int index;
    } cases[] = {
        {"first row", 10, 0, {30, 0}, 0},
        {"third row", 10, 0, {30, 40}, 2},
        {"bottom row above its lowest pixels", 10, 0, {30, 124}, 7},
        {"the lowest pixels of the bottom row", 10, 0, {30, 125}, 8},
        {"the lowest pixel of the bottom row", 10, 0, {30, 127}, 8},
        {"scrolled to the end", 10, 2, {30, 126}, 10},
        {"scrolled, the row above the bottom", 10, 2, {30, 110}, 8},
        {"exactly a view of rows", 8, 0, {30, 126}, 8},
        {"fewer rows than fit: below them", 5, 0, {30, 126}, 5},
        {"fewer rows than fit: on the last", 5, 0, {30, 70}, 4},
        {"no rows", 0, 0, {30, 10}, 0},
        {"left of the client area", 10, 0, {-1, 10}, -1},
        {"above it", 10, 0, {30, -1}, -1},
        {"below it", 10, 0, {30, 128}, -1},
    };
    for (const auto& c : cases) {
        TPlaylistEditor& e = ShownWith(c.rows);
        e.PlayListBox->SetTopIndex(c.top);
        EXPECT_EQ(e.DropIndexAt(*e.PlayListBox, c.at), c.index) << c.what;
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorDragTest, TheCursorTellsWhatADropWouldDo) {
    TPlaylistEditor& e = ShownWith(3);
    const struct {
        const char* what;
        ui::ListBox* source;
        ui::Point from;
        ui::Point over;
        ui::CursorId cursor;
    } cases[] = {
        {"rows within the playlist", e.PlayListBox, PlayRow(0), PlayRow(2), 1},
        {"rows over the file list", e.PlayListBox, PlayRow(0), At(*e.FileListBox, 30, 30), 3},
        {"files within the file list", e.FileListBox, At(*e.FileListBox, 20, 8),
         At(*e.FileListBox, 20, 40), 1},
        {"files over the playlist", e.FileListBox, At(*e.FileListBox, 20, 8), PlayRow(1), 2},
        {"rows over a button", e.PlayListBox, PlayRow(0), At(*e.OKButton, 4, 4),
         ui::cursors::NoDrop},
    };
    for (const auto& c : cases) {
        SelectRows({0});
        SelectFiles({"a.mp3"});
        input.MoveTo(c.from);
        input.Press();
        // The pointer has to move with the button down for the drag to be under way, so the cursor
        // is read after this path and before the drag is cancelled.
        input.MoveAlong(c.over, 3);
        EXPECT_EQ(Windows().ShownCursor(), c.cursor) << c.what;
        // Cancelled before the button goes up; a plain release would drop, and over the file list
        // that would remove the row.
        ui::DragMachine::Instance().Cancel();
        input.Release();
        e.FormShow(e); // the rows as they were
    }
}

TEST_F(EditorDragTest, TheMarkerIsDrawnLeftOfTheDropRow) {
    TPlaylistEditor& e = ShownWith(10);
    const ui::Pixel background = e.GetColor().ToPixel();
    const auto markerPixels = [&](int index) {
        // The arrow's shaft: 3 rows below the top of the marker's square.
        const int y = index * 16 + 24 - 5 + 7;
        // For index 2, y is 32 + 24 - 5 + 7 = 58. The two samples at x 2 and 12 lie in the
        // window's margin, left of the box that begins at x 16.
        const ui::Bitmap& shown = Windows().Render(e);
        return std::make_pair(shown.At(2, y), shown.At(12, y));
    };
    Windows().Render(e);
    bool accept = true;
    e.ListDragOver(*e.PlayListBox, *e.PlayListBox, 30, 40, ui::DragState::Enter, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(e.MarkerIndex(), 2);
    EXPECT_EQ(markerPixels(2), std::make_pair(ui::Pixel(0x000080), ui::Pixel(0x000080)));
    // y 125 is in row 7 but within its lowest three pixels, so the marker goes on to index 8; the
    // checks below also make sure the old arrow was erased.
    e.ListDragOver(*e.PlayListBox, *e.PlayListBox, 30, 125, ui::DragState::Move, accept);
    EXPECT_EQ(e.MarkerIndex(), 8);
    EXPECT_EQ(markerPixels(2), std::make_pair(background, background));
    EXPECT_EQ(markerPixels(8).first, 0x000080u);
    // Leaving removes the marker but leaves the scroll timer running, since the pointer may now be
    // held above or below the box. The timer stops when the drag ends or comes back over the list.
    e.ListDragOver(*e.PlayListBox, *e.PlayListBox, 30, 125, ui::DragState::Leave, accept);
    EXPECT_EQ(e.MarkerIndex(), -1);
    EXPECT_EQ(markerPixels(8), std::make_pair(background, background));
    EXPECT_TRUE(e.ScrollTimer()->Enabled());
    e.ListEndDrag(*e.PlayListBox, nullptr, 0, 0);
    EXPECT_FALSE(e.ScrollTimer()->Enabled());
}

TEST_F(EditorDragTest, APointOutsideTheClientAreaIsNotAccepted) {
    TPlaylistEditor& e = ShownWith(3);
    bool accept = true;
    e.ListDragOver(*e.PlayListBox, *e.FileListBox, -2, 10, ui::DragState::Enter, accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(e.MarkerIndex(), -1);
    EXPECT_EQ(e.DragTarget(), e.PlayListBox);
    accept = true;
    e.ListDragOver(*e.FileListBox, *e.PlayListBox, 10, 500, ui::DragState::Move, accept);
    EXPECT_FALSE(accept);
    // A source that is not one of the lists: nothing at all.
    accept = false;
    e.ListDragOver(*e.PlayListBox, *e.OKButton, 10, 10, ui::DragState::Enter, accept);
    EXPECT_FALSE(accept);
}

TEST_F(EditorDragTest, HoldingADragAboveOrBelowScrollsEvery50Ms) {
    TPlaylistEditor& e = ShownWith(20);
    SelectRows({0});
    input.MoveTo(PlayRow(0));
    input.Press();
    input.MoveAlong(PlayRow(3), 3);
    EXPECT_EQ(e.DragTarget(), e.PlayListBox);
    // Below the box, within its width.
    input.MoveAlong(At(e, 60, 24 + 132 + 4), 3);
    // The pointer is 4 pixels below a box that starts at y 24 and is 132 high: eight rows of 16
    // and a 2-pixel edge above and below. Holding it there keeps the timer on.
    EXPECT_TRUE(e.ScrollTimer()->Enabled());
    Advance(49);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 0);
    Advance(1);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 1);
    // Twenty ticks would go far past the end; with 20 rows and 8 in view the top index stops at 20
    // - 8 = 12.
    Advance(50 * 20);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 12); // the last row at the bottom
    // Above it.
    input.MoveAlong(At(e, 60, 20), 3);
    Advance(150);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 9);
    Advance(50 * 20);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 0);
    // Beside it nothing scrolls.
    e.PlayListBox->SetTopIndex(5);
    // x 5 is left of the box, which begins at x 16. From the middle position 5 a scroll either way
    // would show.
    input.MoveAlong(At(e, 5, 20), 3);
    Advance(200);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 5);
    // Back over the list the timer stops.
    input.MoveAlong(PlayRow(2), 3);
    EXPECT_FALSE(e.ScrollTimer()->Enabled());
    input.Release();
    EXPECT_EQ(e.DragTarget(), nullptr);
    EXPECT_FALSE(e.ScrollTimer()->Enabled());
}

TEST_F(EditorDragTest, RowsShowTheNoteAndTheDisplayName) {
    WriteHandOff("C:\\m\\first.mp3\r\nsecond.mp3\r\n");
    TPlaylistEditor& e = Shown();
    SelectRows({0});
    const ui::Bitmap& shown = Windows().Render(e);
    const ui::Pixel highlight = ui::Color::System(ui::SystemColor::Highlight).ToPixel();
    const ui::Pixel pale = ui::Color::System(ui::SystemColor::TooltipBackground).ToPixel();
    // The box stands at 16, 24 in the window and has a 2-pixel sunken edge; the rows begin inside
    // it.
    const ui::Point client{16 + 2, 24 + 2};
    const ui::Bitmap& note = e.NoteGlyph();
    for (int row = 0; row < 2; ++row) {
        const bool selected = row == 0;
        const ui::Pixel background = selected ? highlight : pale;
        const ui::Pixel ink = selected ? 0xFFFFFFu : 0x000000u;
        const int top = client.y + row * 16;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x) {
                // The glyph acts as a mask: its black pixels take the row's ink and the others its
                // background, so the same note is white on the selected row and black on the
                // other.
                const ui::Pixel expected = note.At(x, y) == 0x000000 ? ink : background;
                ASSERT_EQ(shown.At(client.x + 1 + x, top + y), expected)
                    << "row " << row << " at " << x << "," << y;
            }
        EXPECT_EQ(shown.At(client.x, top), background);
        EXPECT_EQ(shown.At(client.x + 16, top + 15), background);
    }
    int found = 0;
    for (const auto& text : Windows().Texts(e)) {
        if (text.text == "first.mp3") {
            EXPECT_EQ(text.x, client.x + 20);
            EXPECT_EQ(text.y, client.y);
            ++found;
        } else if (text.text == "second.mp3") {
            EXPECT_EQ(text.x, client.x + 20);
            EXPECT_EQ(text.y, client.y + 16);
            ++found;
        }
    }
    // Without the count a name that was never drawn would pass unnoticed, as the loop checks just
    // the texts it finds.
    EXPECT_EQ(found, 2);
}

} // namespace
} // namespace test
