// The list operations behind the editor's four buttons, and the button
// states that follow the selections.
#include "editor_fixture.h"

#include "playlist_entry.h"
#include "sys/win_path.h"

#include "ui/file_list_box.h"
#include "ui/glyph_button.h"

#include <algorithm>
#include <map>

namespace test {
namespace {

TEST_F(EditorTest, AddInsertsTheSelectedFilesInFileListOrder) {
    WriteHandOff("x.mp3\r\n");
    TPlaylistEditor& e = Shown();
    // d.mp2 is picked before a.mp3 on purpose. The result has a.mp3 first, so the order is that of
    // the file list and not that of picking.
    SelectFiles({"d.mp2", "a.mp3"});
    e.AddButtonClick(*e.AddButton);
    // The files enter as the files they are, their folder with them.
    EXPECT_EQ(e.Entries(), (Lines{"x.mp3", Full("a.mp3"), Full("d.mp2")}));
    // The rows show just the file name while the entries keep the folder, so a row's text can't
    // stand in for its entry.
    EXPECT_EQ(Rows(), (Lines{"x.mp3", "a.mp3", "d.mp2"}));
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.FileListBox->SelCount(), 2); // the file list keeps its selection
    EXPECT_EQ(e.PlayListBox->SelCount(), 0);
    // Again: each file twice.
    e.AddButtonClick(*e.AddButton);
    // The kept selection is added a second time at the end. Duplicates are allowed, so a file's
    // name does not identify one entry.
    EXPECT_EQ(Rows(), (Lines{"x.mp3", "a.mp3", "d.mp2", "a.mp3", "d.mp2"}));
    EXPECT_TRUE(e.AddButton->Enabled());
    EXPECT_TRUE(e.ClearButton->Enabled());
}

TEST_F(EditorTest, AddWithNothingSelectedChangesNothing) {
    TPlaylistEditor& e = Shown();
    e.AddButtonClick(*e.AddButton);
    EXPECT_TRUE(e.Entries().empty());
    EXPECT_FALSE(e.Modified());
    EXPECT_FALSE(e.AddButton->Enabled());
}

TEST_F(EditorTest, AddScrollsSoThatTheLastAddedRowShows) {
    // Eight full rows fit the box, so the top row is max(0, before + 3 - 8): 20 gives 23 - 8 = 15,
    // 3 and 5 give 0 because 6 and 8 rows fit, and 6 gives 9 - 8 = 1.
    const struct {
        int before;
        int top;
    } cases[] = {{20, 15}, {3, 0}, {5, 0}, {6, 1}}; // at most to the last full view
    for (const auto& c : cases) {
        std::string handOff;
        for (int i = 0; i < c.before; ++i)
            handOff += "x" + std::to_string(i) + ".mp3\r\n";
        WriteHandOff(handOff);
        TPlaylistEditor& e = Shown();
        SelectFiles({"a.mp3", "b.mp3", "c.wav"});
        e.AddButtonClick(*e.AddButton);
        EXPECT_EQ(e.PlayListBox->TopIndex(), c.top) << c.before;
        EXPECT_EQ(e.PlayListBox->Count(), c.before + 3);
        // The next round needs a new editor for its own hand-off file. The fixture's pointer is
        // cleared too, so that it does not keep pointing at the freed form.
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorTest, RemoveTakesOutTheSelectedRowsAndTheirEntries) {
    WriteHandOff("C:\\m\\a.mp3\r\nb.mp3\r\nc.wav\r\nd.mp2\r\n");
    TPlaylistEditor& e = Shown();
    // Rows 0 and 2 show a slip in the indexes: if row 0 went first and the old index 2 were then
    // used, d.mp2 would go and c.wav would stay.
    SelectRows({0, 2});
    e.RemoveButtonClick(*e.RemoveButton);
    EXPECT_EQ(e.Entries(), (Lines{"b.mp3", "d.mp2"}));
    EXPECT_EQ(Rows(), (Lines{"b.mp3", "d.mp2"}));
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.PlayListBox->SelCount(), 0);
    EXPECT_EQ(e.PlayListBox->TopIndex(), 0);
    EXPECT_FALSE(e.RemoveButton->Enabled());
}

TEST_F(EditorTest, RemoveWithNothingSelectedLeavesModifiedAlone) {
    WriteHandOff("a.mp3\r\n");
    TPlaylistEditor& e = Shown();
    // The handler is called directly, so it runs although the button is disabled, and has to cope
    // with an empty selection itself.
    e.RemoveButtonClick(*e.RemoveButton);
    EXPECT_EQ(e.Entries(), Lines{"a.mp3"});
    EXPECT_FALSE(e.Modified());
}

TEST_F(EditorTest, ClearEmptiesTheListAndSetsModifiedEvenWhenEmpty) {
    for (const char* handOff : {"a.mp3\r\nb.mp3\r\n", ""}) {
        WriteHandOff(handOff);
        TPlaylistEditor& e = Shown();
        e.ClearButtonClick(*e.ClearButton);
        EXPECT_TRUE(e.Entries().empty());
        EXPECT_EQ(e.PlayListBox->Count(), 0);
        // Clear counts as a change even for the empty list, unlike Add and Remove with nothing
        // selected.
        EXPECT_TRUE(e.Modified());
        EXPECT_FALSE(e.ClearButton->Enabled());
        EXPECT_FALSE(e.RandomizeButton->Enabled());
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorTest, ShuffleKeepsRowsAndEntriesTogetherAndSetsModified) {
    WriteHandOff("C:\\a\\1.mp3\r\nC:\\b\\2.mp3\r\n3.mp3\r\n4.mp3\r\n5.mp3\r\n6.mp3\r\n");
    TPlaylistEditor& e = Shown();
    Lines before = e.Entries();
    // The shuffled order can't be foretold, so sorted copies are compared: they are equal just
    // when no entry was lost, doubled or altered.
    std::sort(before.begin(), before.end());
    e.RandomizeButtonClick(*e.RandomizeButton);
    Lines sorted = e.Entries();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, before);
    // Rows and entries are matched by index, so the shuffle has to move both alike. The names all
    // differ, so a row that stayed behind would show.
    for (int i = 0; i < e.PlayListBox->Count(); ++i)
        EXPECT_EQ(e.PlayListBox->Item(i), sys::FileNamePart(e.Entries()[std::size_t(i)]));
    EXPECT_TRUE(e.Modified());
}

TEST_F(EditorTest, ShuffleOfOneEntryKeepsItButSetsModified) {
    WriteHandOff("a.mp3\r\n");
    TPlaylistEditor& e = Shown();
    e.RandomizeButtonClick(*e.RandomizeButton);
    EXPECT_EQ(e.Entries(), Lines{"a.mp3"});
    EXPECT_TRUE(e.Modified());
}

TEST_F(EditorTest, ShuffleGivesEveryOrderTheSameChance) {
    // Three entries have six orders. Each press starts from the same order
    // at another time of day; the shuffle seeds itself from the clock.
    TPlaylistEditor& e = Shown();
    // One selection serves all the presses, since adding keeps it and clearing empties the other
    // list.
    SelectFiles({"a.mp3", "b.mp3", "c.wav"});
    std::map<Lines, int> seen;
    const int presses = 6000;
    std::uint32_t time = 0;
    env.Services().SetTimeOfDay([&time] { return time; });
    for (int i = 0; i < presses; ++i) {
        // The time starts at 10:00 in milliseconds and moves on by 7 for each press. The last is
        // 36,000,000 + 5999 * 7 = 36,041,993, still within the same day.
        time = 10u * 3600u * 1000u + std::uint32_t(i) * 7u;
        e.ClearButtonClick(*e.ClearButton);
        e.AddButtonClick(*e.AddButton);
        e.RandomizeButtonClick(*e.RandomizeButton);
        ++seen[e.Entries()];
    }
    // Moving each entry to a random place instead would give some orders
    // 4/27 of the presses and others 5/27.
    ASSERT_EQ(seen.size(), 6u);
    // An even shuffle gives about 1000 for each order. The uneven one would give about 889 or
    // 1111, both outside the 60 allowed.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, presses / 6, 60) << order[0] << order[1] << order[2];
}

TEST_F(EditorTest, ButtonsFollowTheSelectionsAtReleases) {
    WriteHandOff("a.mp3\r\nb.mp3\r\n");
    TPlaylistEditor& e = Shown();
    EXPECT_FALSE(e.AddButton->Enabled());
    EXPECT_FALSE(e.RemoveButton->Enabled());
    input.Click(At(*e.FileListBox, 20, 3));
    EXPECT_TRUE(e.AddButton->Enabled());
    input.Click(At(*e.PlayListBox, 30, 20));
    EXPECT_TRUE(e.RemoveButton->Enabled());
    // A right click does not update them; a key release does.
    e.FileListBox->ClearSelection();
    input.Click(At(*e.FileListBox, 20, 40), {}, ui::MouseButton::Right);
    EXPECT_TRUE(e.AddButton->Enabled());
    // Shift alone selects nothing, so the button changes just because the key's release makes the
    // handler look at the selection again.
    input.Key(ui::keys::Shift);
    EXPECT_FALSE(e.AddButton->Enabled());
}

TEST_F(EditorTest, DoubleClicksAddAndRemove) {
    TPlaylistEditor& e = Shown();
    // The first click of the pair selects the row, and the double click then runs the Add button's
    // handler on that selection.
    input.DoubleClick(At(*e.FileListBox, 20, 20)); // b.mp3
    EXPECT_EQ(e.Entries(), Lines{Full("b.mp3")});
    input.DoubleClick(At(*e.PlayListBox, 30, 3));
    EXPECT_TRUE(e.Entries().empty());
}

} // namespace
} // namespace test
