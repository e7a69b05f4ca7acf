// The editor's list as a plain object: the operations behind its buttons
// and drags, without a window.
#include "editor_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// A list of one-letter entries ("ABC" for A, B, C), each from c:\m\.
playlist::EditorList ListOf(const std::string& letters) {
    std::vector<std::string> texts;
    for (char c : letters)
        texts.emplace_back(1, c);
    playlist::EditorList list;
    list.Replace(playlist::ListOfTexts(texts, "c:\\m\\"));
    return list;
}

std::string Order(const playlist::EditorList& list) {
    std::string order;
    for (const std::string& text : list.Texts())
        order += text;
    return order;
}

TEST(EditorList, MoveSelectedMakesOneBlockBeforeTheTarget) {
    // For {1, 3} and target 3 the target is itself selected: the unselected A and C stay ahead,
    // the block B, D follows, then E. An empty selection leaves the flag alone, but {1, 2, 3} onto
    // 3 sets it although the order stays.
    const struct {
        std::vector<std::int32_t> selected;
        std::int32_t target;
        const char* after;
        bool modified;
    } cases[] = {
        {{1, 3}, 0, "BDACE", true}, {{1, 3}, 5, "ACEBD", true}, {{1, 3}, 3, "ACBDE", true},
        {{0, 4}, 2, "BAECD", true}, {{3}, -1, "DABCE", true},   {{1, 2, 3}, 3, "ABCDE", true},
        {{}, 2, "ABCDE", false},
    };
    for (const auto& c : cases) {
        playlist::EditorList list = ListOf("ABCDE");
        list.MoveSelected(c.selected, c.target);
        EXPECT_EQ(Order(list), c.after) << c.target;
        EXPECT_EQ(list.Modified(), c.modified) << c.target;
    }
    playlist::EditorList one = ListOf("A");
    one.MoveSelected({0}, 1);
    EXPECT_EQ(Order(one), "A");
    EXPECT_FALSE(one.Modified());
}

TEST(EditorList, InsertRemoveAndClear) {
    playlist::EditorList list = ListOf("ABC");
    list.Content().header = "#EXTM3U";
    list.Content().tail = {"#EXTINF:-1,end"};
    // The return value is the index after the last entry inserted: 1 + 2 = 3. An index of -1
    // appends, so adding the sixth entry gives 6.
    EXPECT_EQ(list.InsertAt(1, {{"x", nullptr, {}}, {"y", nullptr, {}}}), 3);
    EXPECT_EQ(Order(list), "AxyBC");
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.InsertAt(-1, {{"z", nullptr, {}}}), 6);
    EXPECT_EQ(Order(list), "AxyBCz");
    list.SetModified(false);
    // An empty insert gives back its index and, like an empty removal, must leave the flag that
    // was just cleared.
    EXPECT_EQ(list.InsertAt(2, {}), 2);
    list.RemoveSelected({});
    EXPECT_FALSE(list.Modified()) << "nothing inserted or removed";
    // The indices refer to the list before the removal, so A, y and z go from AxyBCz; removing one
    // by one from the front would shift the later indices.
    list.RemoveSelected({0, 2, 5});
    EXPECT_EQ(Order(list), "xBC");
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.Rows(), (std::vector<std::string>{"x", "B", "C"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Content().tail.empty());
    EXPECT_EQ(list.Content().header, "#EXTM3U") << "the list stays an extended one";
}

TEST(EditorList, ShuffleDrawsFromTheGivenSource) {
    // The same source gives the same order; different seeds reach many.
    std::set<std::string> orders;
    for (unsigned seed = 0; seed < 50; ++seed) {
        playlist::EditorList a = ListOf("ABCD"), b = ListOf("ABCD");
        std::mt19937 ra(seed), rb(seed);
        a.Shuffle(ra);
        b.Shuffle(rb);
        EXPECT_EQ(Order(a), Order(b));
        EXPECT_TRUE(a.Modified());
        std::string sorted = Order(a);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "ABCD");
        orders.insert(Order(a));
    }
    // Four letters have 24 orders; 50 seeds must reach more than half of them, so a shuffle that
    // favours a few fails.
    EXPECT_GT(orders.size(), 12u);
    // Shuffling an empty list has nothing to reorder, yet it still marks the list modified.
    playlist::EditorList empty;
    std::mt19937 random(1);
    empty.Shuffle(random);
    EXPECT_TRUE(empty.Modified());
}

} // namespace
