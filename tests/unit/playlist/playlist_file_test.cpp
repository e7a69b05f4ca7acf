// Reading and writing playlist files and the hand-off file, against real
// files in a folder of the test's own.
#include "host_dir.h"
#include "playlist_file.h"
#include "playlist_folder.h"

#include "headless/headless_environment.h"
#include "headless/headless_files.h"
#include "headless/headless_services.h"
#include "sys/file_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <string>
#include <vector>

namespace test {
namespace {

using Lines = std::vector<std::string>;

// Gives each test a folder named after it, with a few small files in it. The tests open bare names
// such as "list.m3u", so that folder must be the current one while they run.
class PlaylistFileTest : public ::testing::Test {
protected:
    PlaylistFileTest()
        : folder(std::string("files_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        // The files hold a single "x", so a test that accepts them shows that a name needs an
        // existing file and not real audio. One name starts with a blank, one has an ANSI form and
        // one has none.
        for (const char* name : {"a.mp3", "b.wav", "c.txt", " d.mp3", "Песня.mp3", "日本.mp3"})
            folder.Write(name, "x");
        folder.MakeFolder("sub");
        folder.Write("sub/e.mp3", "x");
    }

    // The texts of the message boxes shown since the last call.
    Lines TakeMessages() {
        // Each box is checked for its form while its text is collected, so any test that takes
        // messages also checks the caption, icon and single button.
        Lines texts;
        for (const ui::MessageBoxRequest& box : env.Backend().MessageBoxes()) {
            EXPECT_EQ(box.caption, "Ошибка");
            EXPECT_EQ(box.icon, ui::MessageBoxIcon::Stop);
            EXPECT_EQ(box.buttons.size(), 1u);
            texts.push_back(box.text);
        }
        env.Backend().ClearMessageBoxes();
        return texts;
    }

    // Members are made in this order and destroyed in reverse, so the environment is there before
    // the folder and outlasts it.
    ui::HeadlessEnvironment env;
    PlaylistFolder folder;
};

TEST_F(PlaylistFileTest, LoadAppendsTheLinesThatNameFiles) {
    const struct {
        const char* what;
        // A string with a given length can hold a NUL, where a plain literal would end at it. The
        // 16 bytes are 7 for a.mp3, the NUL and x, 2 for the line end, 5 for b.wav and 2 more.
        std::string bytes;
        Lines entries;
        Lines messages;
    } cases[] = {
        {"CR LF", "a.mp3\r\nc.txt\r\nsub\\e.mp3\r\n", {"a.mp3", "c.txt", "sub\\e.mp3"}, {}},
        {"line feeds alone", "a.mp3\nb.wav\n", {"a.mp3", "b.wav"}, {}},
        {"carriage returns alone", "a.mp3\rb.wav", {"a.mp3", "b.wav"}, {}},
        {"blank lines skipped silently", "\r\na.mp3\r\n\r\n\r\nb.wav\r\n", {"a.mp3", "b.wav"}, {}},
        {"directives skipped silently", "#EXTM3U\r\n#EXTINF:12,A\r\na.mp3\r\n", {"a.mp3"}, {}},
        {"blanks kept", " d.mp3\r\na.mp3 \r\n", {" d.mp3"}, {"a.mp3  is not a valid Audiofile"}},
        {"nothing after Ctrl-Z",
         "a.mp3\r\n\x1A"
         "b.wav\r\n",
         {"a.mp3"},
         {}},
        {"duplicates kept", "a.mp3\r\na.mp3\r\n", {"a.mp3", "a.mp3"}, {}},
        {"a NUL byte stays in its line, which then names no file",
         std::string("a.mp3\0x\r\nb.wav\r\n", 16),
         {"b.wav"},
         {std::string("a.mp3\0x is not a valid Audiofile", 32)}},
        {"ANSI names", "\xCF\xE5\xF1\xED\xFF.mp3\r\n", {"Песня.mp3"}, {}},
        {"UTF-8 after a mark",
         "\xEF\xBB\xBF日本.mp3\r\nПесня.mp3\r\n",
         {"日本.mp3", "Песня.mp3"},
         {}},
        {"folders fail, one message each in file order",
         "sub\r\nmissing.mp3\r\na.mp3\r\nA.MP3X\r\n",
         {"a.mp3"},
         {"sub is not a valid Audiofile", "missing.mp3 is not a valid Audiofile",
          "A.MP3X is not a valid Audiofile"}},
    };
    for (const auto& c : cases) {
        folder.Write("list.m3u", c.bytes);
        // An entry is there beforehand, so a load that replaced the list and did not append to it
        // would be noticed.
        Lines entries{"kept"};
        EXPECT_TRUE(playlist::LoadPlaylistFile("list.m3u", entries)) << c.what;
        Lines expected{"kept"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(entries, expected) << c.what;
        EXPECT_EQ(TakeMessages(), c.messages) << c.what;
    }
}

TEST_F(PlaylistFileTest, LoadFailsWhenNothingWasAppended) {
    const struct {
        const char* what;
        std::string bytes;
        Lines messages;
    } cases[] = {
        {"empty file", "", {}},
        {"only blank lines and directives", "\r\n\r\n#EXTM3U\n", {}},
        {"no line names a file",
         "x.mp3\r\ny.mp3\r\n",
         {"x.mp3 is not a valid Audiofile", "y.mp3 is not a valid Audiofile"}},
        {"a CR-less line feed list whose names are all missing",
         "x\ny\n",
         {"x is not a valid Audiofile", "y is not a valid Audiofile"}},
    };
    for (const auto& c : cases) {
        folder.Write("list.m3u", c.bytes);
        // The list is not empty before the call, so the result must depend on what the load added
        // and not on whether the list has entries afterwards.
        Lines entries{"kept"};
        EXPECT_FALSE(playlist::LoadPlaylistFile("list.m3u", entries)) << c.what;
        EXPECT_EQ(entries, Lines{"kept"}) << c.what;
        EXPECT_EQ(TakeMessages(), c.messages) << c.what;
    }
}

TEST_F(PlaylistFileTest, LoadOfNoFileFailsWithoutAMessage) {
    // A device or a pipe is no list: refused at once, not read for good.
    ASSERT_EQ(::mkfifo(folder.File("pipe.m3u").c_str(), 0600), 0);
    // Opening a pipe that nobody writes to can block, and /dev/zero has no end, so the kind of
    // file has to be known before any reading starts.
    for (const char* name : {"", "missing.m3u", "sub", "/dev/zero", "pipe.m3u"}) {
        Lines entries;
        EXPECT_FALSE(playlist::LoadPlaylistFile(name, entries)) << name;
        EXPECT_TRUE(entries.empty()) << name;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PlaylistFileTest, EntriesAreFoundFromThePlaylistsFolderNotTheCurrentOne) {
    // a.mp3 exists in the current folder but not in sub, so the bare name fails while ..\a.mp3 is
    // found. The entry keeps the spelling of the file and is not turned into a full path.
    folder.Write("sub/list.m3u", "e.mp3\r\na.mp3\r\n..\\a.mp3\r\n");
    Lines entries;
    EXPECT_TRUE(playlist::LoadPlaylistFile(folder.File("sub/list.m3u"), entries));
    EXPECT_EQ(entries, (Lines{"e.mp3", "..\\a.mp3"}));
    EXPECT_EQ(TakeMessages(), Lines{"a.mp3 is not a valid Audiofile"});
}

TEST_F(PlaylistFileTest, ALockedPlaylistRaisesTheFileError) {
    folder.Write("list.m3u", "a.mp3\r\n");
    // The stream keeps its exclusive hold to the end of the test. A list that exists but can't be
    // opened throws, whereas a missing one just gives false.
    sys::FileStream lock("list.m3u", sys::FileMode::OpenReadWrite, sys::FileShare::Exclusive);
    Lines entries{"kept"};
    EXPECT_THROW(playlist::LoadPlaylistFile("list.m3u", entries), sys::FileOpenError);
    EXPECT_EQ(entries, Lines{"kept"});
}

TEST_F(PlaylistFileTest, AListBeyondTheSizeLimitRaisesTheOpenError) {
    folder.Write("huge.m3u", "a.mp3\r\n");
    // This makes the file one byte too long without writing its content. Its first line names a
    // real file, so a load that ignored the limit would add an entry.
    std::filesystem::resize_file(folder.File("huge.m3u"), playlist::kPlaylistSizeLimit + 1);
    Lines entries;
    EXPECT_THROW(playlist::LoadPlaylistFile("huge.m3u", entries), sys::FileOpenError);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(TakeMessages().empty());
}

// A save that fails at any byte leaves the old file whole; the hand-off
// file is written the same way.
TEST_F(PlaylistFileTest, AFailedSaveLeavesTheOldFileByteForByte) {
    sys::HeadlessFiles& files = env.Services().HostFiles();
    const std::string old = "old.mp3\r\nolder.mp3\r\n";
    const Lines entries{"a.mp3", "Песня.mp3", "sub\\e.mp3"};
    folder.Write("extended.m3u", "#EXTM3U\r\n#EXTINF:1,A\r\na.mp3\r\nsub\\e.mp3\r\n");
    playlist::ListContent extended;
    ASSERT_TRUE(playlist::LoadPlaylistContent("extended.m3u", extended));
    // The hand-off name is put straight behind this text, so the folder needs its backslash at the
    // end.
    playlist::SetHostDir(folder.Path() + "\\");
    const struct {
        const char* name;
        std::function<bool()> write;
    } writers[] = {
        {"out.m3u", [&] { return playlist::SavePlaylistFile("out.m3u", entries); }},
        {"list.tmp", [&] { return playlist::WriteHandOffFile(entries); }},
        {"kept.m3u", [&] { return playlist::SavePlaylistContent("kept.m3u", extended); }},
    };
    for (const auto& w : writers) {
        folder.Write(w.name, old);
        // One full save first gives the bytes to expect and, by their number, the budgets to try.
        ASSERT_TRUE(w.write());
        const std::string whole = folder.Read(w.name);
        folder.Write(w.name, old);
        // Each possible cut is tried once. For out.m3u the lines take 7 + 11 + 11 = 29 bytes, so
        // the budgets run from 0 to 28.
        for (std::size_t budget = 0; budget < whole.size(); ++budget) {
            SCOPED_TRACE(std::string(w.name) + " cut at " + std::to_string(budget));
            files.SetWriteBudget(budget);
            EXPECT_FALSE(w.write());
            files.SetWriteBudget(std::nullopt);
            EXPECT_EQ(folder.Read(w.name), old);
            // A failed save must not leave its half-written side file next to the old one.
            EXPECT_FALSE(folder.Exists(std::string(w.name) + ".~new"));
        }
        // A budget of just the full size is enough, so a save writes no bytes beyond those of the
        // finished file.
        files.SetWriteBudget(whole.size());
        EXPECT_TRUE(w.write()) << w.name;
        files.SetWriteBudget(std::nullopt);
        EXPECT_EQ(folder.Read(w.name), whole);
    }
    // The host folder is shared by the whole program, so it is set back for the tests that follow.
    playlist::SetHostDir("");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PlaylistFileTest, SaveWritesEveryEntryWithCarriageReturnAndLineFeed) {
    // The encoding is chosen for the whole file: 日本.mp3 has no ANSI form, so Песня.mp3 is written
    // as UTF-8 too and the file gets a mark.
    const struct {
        const char* what;
        Lines entries;
        std::string bytes;
    } cases[] = {
        {"plain", {"a.mp3", " d.mp3", "C:\\x\\b.wav"}, "a.mp3\r\n d.mp3\r\nC:\\x\\b.wav\r\n"},
        {"an empty list gives an empty file", {}, ""},
        {"ANSI", {"Песня.mp3"}, "\xCF\xE5\xF1\xED\xFF.mp3\r\n"},
        {"UTF-8 for a name with no ANSI form",
         {"Песня.mp3", "日本.mp3"},
         "\xEF\xBB\xBFПесня.mp3\r\n日本.mp3\r\n"},
    };
    for (const auto& c : cases) {
        // The old content is longer than any of the new ones, so bytes left over from it would
        // show at the end.
        folder.Write("out.m3u", "old content that is longer than the new one\r\n");
        EXPECT_TRUE(playlist::SavePlaylistFile("out.m3u", c.entries)) << c.what;
        EXPECT_EQ(folder.Read("out.m3u"), c.bytes) << c.what;
    }
}

TEST_F(PlaylistFileTest, SaveReportsFailureAsItsResult) {
    EXPECT_FALSE(playlist::SavePlaylistFile("", {"a.mp3"}));
    EXPECT_FALSE(playlist::SavePlaylistFile(folder.File("missing/out.m3u"), {"a.mp3"}));
    EXPECT_FALSE(folder.Exists("missing"));
    EXPECT_FALSE(playlist::SavePlaylistFile(folder.File("sub"), {"a.mp3"}));
#ifndef _WIN32
    // A device that refuses every write.
    EXPECT_FALSE(playlist::SavePlaylistFile("/dev/full", {"a.mp3", "b.wav"}));
#endif
    // A failed save shows no message and throws nothing. It is up to the caller to look at the
    // result and tell the user.
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PlaylistFileTest, SavedListsLoadBack) {
    // A *.m3u8 is read as UTF-8 without a mark, so it is written so too,
    // also when every name has an ANSI form.
    const Lines entries{"Песня.mp3", "日本.mp3", " d.mp3", "sub\\e.mp3"};
    // The first list needs UTF-8 under either name. The second fits ANSI, so its .m3u and .m3u8
    // files hold different bytes for the same name.
    for (const Lines& list : {entries, Lines{"Песня.mp3"}}) {
        for (const char* name : {"out.m3u", "out.m3u8"}) {
            ASSERT_TRUE(playlist::SavePlaylistFile(name, list));
            Lines read;
            EXPECT_TRUE(playlist::LoadPlaylistFile(name, read));
            EXPECT_EQ(read, list) << name;
        }
    }
    // The file holds the last list saved, in UTF-8 and without a mark.
    EXPECT_EQ(folder.Read("out.m3u8"), "Песня.mp3\r\n");
    Lines read;
    ASSERT_TRUE(playlist::SavePlaylistFile("empty.m3u", {}));
    // An empty list can be saved but does not load: loading reports failure when it adds nothing.
    EXPECT_FALSE(playlist::LoadPlaylistFile("empty.m3u", read));
}

TEST_F(PlaylistFileTest, ANameLikeADirectiveSurvivesSaving) {
    folder.Write("#1.mp3", "x");
    ASSERT_TRUE(playlist::SavePlaylistFile("out.m3u", {"#1.mp3"}));
    Lines read;
    EXPECT_TRUE(playlist::LoadPlaylistFile("out.m3u", read));
    EXPECT_EQ(read, Lines{".\\#1.mp3"});
}

// Adds the host folder to the setup above, so that the hand-off file lands in the test's own
// folder.
class HandOffFileTest : public PlaylistFileTest {
protected:
    // The base part is built first, so the folder already exists here. On the way out the host
    // folder is reset before the base part removes it.
    HandOffFileTest() { playlist::SetHostDir(folder.Path() + "\\"); }
    ~HandOffFileTest() override { playlist::SetHostDir(""); }
};

TEST_F(HandOffFileTest, IsListTmpInTheHostFolder) {
    EXPECT_EQ(playlist::HandOffFileName(), folder.Path() + "\\list.tmp");
}

TEST_F(HandOffFileTest, ReadKeepsEmptyEntriesAndChecksNoFiles) {
    // Unlike a playlist, the hand-off keeps blank lines and names of missing files. In the last
    // case a NUL ends the text: of its 7 bytes, just the 3 before it are read.
    const struct {
        const char* what;
        std::string bytes;
        Lines entries;
    } cases[] = {
        {"two names around an empty line",
         "a.mp3\r\n\r\nmissing.mp3\r\n",
         {"a.mp3", "", "missing.mp3"}},
        {"every kind of line end", "a\rb\nc\r\n", {"a", "b", "c"}},
        {"an empty file", "", {}},
        {"directives left out", "#EXTM3U\r\na\r\n", {"a"}},
        {"folder parts kept", "C:\\m\\a.mp3\r\n", {"C:\\m\\a.mp3"}},
        {"NUL ends the text", std::string("a\r\n\0b\r\n", 7), {"a"}},
    };
    for (const auto& c : cases) {
        folder.Write("list.tmp", c.bytes);
        // The result is an optional, so for the empty file this asks for an empty list that is
        // present, which is not the same as no value.
        EXPECT_EQ(playlist::ReadHandOffFile(), c.entries) << c.what;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(HandOffFileTest, ReadOfAMissingFileFails) {
    // No value means that there was no file, so the caller can tell this from an empty hand-off.
    EXPECT_EQ(playlist::ReadHandOffFile(), std::nullopt);
}

TEST_F(HandOffFileTest, WriteThenReadGivesTheLines) {
    const Lines lines{"a.mp3", "", "Песня.mp3"};
    EXPECT_TRUE(playlist::WriteHandOffFile(lines));
    // The empty entry becomes a bare line end, which is what lets reading bring it back at the
    // same index.
    EXPECT_EQ(folder.Read("list.tmp"), "a.mp3\r\n\r\n\xCF\xE5\xF1\xED\xFF.mp3\r\n");
    EXPECT_EQ(playlist::ReadHandOffFile(), lines);
}

TEST_F(HandOffFileTest, WriteIntoAMissingFolderFailsAndLeavesNothing) {
    // This replaces the folder set by the constructor. The destructor resets it in any case, so
    // nothing needs undoing here.
    playlist::SetHostDir(folder.File("missing") + "\\");
    EXPECT_FALSE(playlist::WriteHandOffFile({"a.mp3"}));
    EXPECT_FALSE(folder.Exists("missing"));
}

} // namespace
} // namespace test
