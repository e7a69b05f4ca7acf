// Cutting playlist bytes into lines and writing lists back as bytes.
#include "playlist_entry.h"
#include "playlist_text.h"
#include "sys/win_path.h"

#include "headless/headless_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

using Lines = std::vector<std::string>;

class PlaylistTextTest : public ::testing::Test {
protected:
    ui::HeadlessEnvironment env; // Windows-1251 as the ANSI code page
};

// One row of input bytes and the lines they must give, run by two tests: once in one call and once
// byte by byte.
struct LinesCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

// A line end closes a line and does not open another, so "a.mp3\r\n" gives one line and "\r\n"
// gives one empty line. Only the order CR LF counts as a single end: in "a\n\rb" the LF closes "a"
// and the CR closes an empty line. The Ctrl-Z literal is split because the "c" after \x1A would be
// read as one more hex digit. The NUL row passes its length, 9, since a plain C string would stop
// at the NUL.
const LinesCase kLineCases[] = {
    {"empty text", "", {}},
    {"one line without an end", "a.mp3", {"a.mp3"}},
    {"carriage return and line feed", "a.mp3\r\nb.mp3\r\n", {"a.mp3", "b.mp3"}},
    {"carriage return alone", "a.mp3\rb.mp3\r", {"a.mp3", "b.mp3"}},
    {"line feed alone", "a.mp3\nb.mp3\n", {"a.mp3", "b.mp3"}},
    {"line feed then carriage return is two ends", "a\n\rb", {"a", "", "b"}},
    {"blank lines are kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
    {"a lone line end is one empty line", "\r\n", {""}},
    {"blanks are not trimmed", "  a.mp3 \r\n", {"  a.mp3 "}},
    {"directives are kept",
     "#EXTM3U\r\n#EXTINF:1,x\r\na.mp3\r\n",
     {"#EXTM3U", "#EXTINF:1,x", "a.mp3"}},
    {"Ctrl-Z ends the text",
     "a\r\nb\x1A"
     "c\r\nd\r\n",
     {"a", "b"}},
    {"NUL ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
    {"ANSI bytes become UTF-8", "\xCF\xE5\xF1\xED\xFF.mp3\r\n", {"Песня.mp3"}},
    {"a byte-order mark makes it UTF-8",
     "\xEF\xBB\xBFПесня.mp3\r\n日本.mp3",
     {"Песня.mp3", "日本.mp3"}},
    {"a mark alone is no line", "\xEF\xBB\xBF", {}},
    {"the start of a mark is ANSI text", "\xEF\xBB", {"\xD0\xBF\xC2\xBB"}},
    {"a mark further on is text", "a\r\n\xEF\xBB\xBF", {"a", "\xD0\xBF\xC2\xBB\xD1\x97"}},
};

TEST_F(PlaylistTextTest, CutsAndDecodesLines) {
    for (const LinesCase& c : kLineCases)
        EXPECT_EQ(playlist::PlaylistTextLines(c.bytes), c.lines) << c.what;
}

// Feeding single bytes puts a call boundary inside each CR LF pair and each byte-order mark, so
// the decoder has to carry its state from one call to the next.
TEST_F(PlaylistTextTest, PiecesGiveTheSameLinesAsTheWhole) {
    for (const LinesCase& c : kLineCases) {
        Lines lines;
        const auto take = [&lines](const std::string& line) { lines.push_back(line); };
        playlist::PlaylistTextDecoder decoder;
        for (char byte : c.bytes)
            decoder.Feed(&byte, 1, take);
        // Needed for a last line without an end: after the bytes of "a.mp3" nothing has closed the
        // line yet.
        decoder.Finish(take);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// The encoding is chosen for the whole list: one Japanese name puts a mark in front and turns
// "a.mp3" beside it into UTF-8 text too. The name "п»ї.mp3" does have an ANSI form, but its first
// bytes would be EF BB BF and read back as a mark, so it also goes out as UTF-8. A name starting
// with # gets ".\" in front, so that its line no longer begins like a directive.
TEST_F(PlaylistTextTest, WritesAnsiUnlessANameHasNoAnsiForm) {
    const struct {
        const char* what;
        Lines entries;
        std::string bytes;
    } cases[] = {
        {"no entries", {}, ""},
        {"ASCII", {"a.mp3", "sub\\b.mp3"}, "a.mp3\r\nsub\\b.mp3\r\n"},
        {"empty entries keep their line", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"Cyrillic in the code page", {"Песня.mp3"}, "\xCF\xE5\xF1\xED\xFF.mp3\r\n"},
        {"a name outside the code page",
         {"a.mp3", "日本.mp3"},
         "\xEF\xBB\xBF"
         "a.mp3\r\n日本.mp3\r\n"},
        {"a name like a directive", {"#1 hit.mp3"}, ".\\#1 hit.mp3\r\n"},
        {"a first name whose ANSI bytes look like a mark", {"п»ї.mp3"}, "\xEF\xBB\xBFп»ї.mp3\r\n"},
    };
    for (const auto& c : cases) {
        const std::string bytes = playlist::EntriesText(c.entries);
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

TEST_F(PlaylistTextTest, WrittenListsReadBackUnchanged) {
    // The first list fits Windows-1251 and holds an empty entry and outer blanks; the second needs
    // UTF-8; the third starts with the letters whose ANSI bytes equal a mark.
    for (const Lines& entries : {Lines{"Песня.mp3", "", " x "}, Lines{"日本.mp3", "Ёж.mp3", "é"},
                                 Lines{"п»їx.mp3", "b"}}) {
        EXPECT_EQ(playlist::PlaylistTextLines(playlist::EntriesText(entries)), entries);
    }
}

// UTF-8 is taken after a mark, from an m3u8 name, or from bytes that are
// valid UTF-8 beyond ASCII; Windows-1251 Cyrillic almost never is.
TEST_F(PlaylistTextTest, RecognisesUtf8WithAndWithoutAMark) {
    using E = playlist::PlaylistEncoding;
    // The name matters where the bytes leave the choice open: "a.mp3" is Ansi under a.m3u but
    // Utf8WithoutMark under A.M3U8, whose capitals make no difference. The last three rows hold
    // bytes above ASCII that break the UTF-8 rules, so they fall back to Windows-1251, where D0
    // alone is "Р".
    const struct {
        const char* what;
        std::string bytes;
        const char* name;
        E encoding;
        Lines lines;
    } cases[] = {
        {"ASCII", "a.mp3\r\n", "a.m3u", E::Ansi, {"a.mp3"}},
        {"Windows-1251 Cyrillic", "\xCF\xE5\xF1\xED\xFF.mp3\r\n", "a.m3u", E::Ansi, {"Песня.mp3"}},
        {"Windows-1251 capitals and small letters",
         "\xC0\xE1\xE2\xE3 \xD0\xFF\xE4 \xCA\xCE\xCD\xC5\xD6.mp3\r\n",
         "a.m3u",
         E::Ansi,
         {"Абвг Ряд КОНЕЦ.mp3"}},
        // "Рђ" is D0 90 in Windows-1251, which is valid UTF-8 for "А".
        {"Windows-1251 that forms UTF-8 reads as UTF-8",
         "\xD0\x90.mp3\r\n",
         "a.m3u",
         E::Utf8WithoutMark,
         {"А.mp3"}},
        {"UTF-8 without a mark",
         "Песня.mp3\n日本.mp3\n",
         "a.m3u",
         E::Utf8WithoutMark,
         {"Песня.mp3", "日本.mp3"}},
        {"UTF-8 after a mark", "\xEF\xBB\xBFПесня.mp3\r\n", "a.m3u", E::Utf8, {"Песня.mp3"}},
        {"an m3u8 name, also for ASCII",
         "a.mp3\r\n",
         "C:\\x\\A.M3U8",
         E::Utf8WithoutMark,
         {"a.mp3"}},
        {"a truncated sequence is no UTF-8", "\xD0", "a.m3u", E::Ansi, {"Р"}},
        {"an overlong form is no UTF-8", "\xC0\xAF", "a.m3u", E::Ansi, {"АЇ"}},
        {"a surrogate is no UTF-8", "\xED\xA0\x80", "a.m3u", E::Ansi, {"н\xC2\xA0Ђ"}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure of either check below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playlist::EncodingOfText(c.bytes, c.name), c.encoding);
        EXPECT_EQ(playlist::PlaylistTextLines(c.bytes, c.name), c.lines);
    }
}

TEST_F(PlaylistTextTest, WritesInTheEncodingTheListWasReadIn) {
    using E = playlist::PlaylistEncoding;
    // These names can be written in both encodings, so the encoding passed to EncodingFor decides
    // the bytes. Without that argument the list goes out as ANSI.
    const Lines lines{"Песня.mp3", "a.mp3"};
    EXPECT_EQ(playlist::EncodedText(lines, playlist::EncodingFor(lines, E::Utf8WithoutMark)),
              "Песня.mp3\r\na.mp3\r\n");
    EXPECT_EQ(playlist::EncodedText(lines, playlist::EncodingFor(lines, E::Utf8)),
              "\xEF\xBB\xBFПесня.mp3\r\na.mp3\r\n");
    EXPECT_EQ(playlist::EncodedText(lines, playlist::EncodingFor(lines)),
              "\xCF\xE5\xF1\xED\xFF.mp3\r\na.mp3\r\n");
    // ANSI bytes that would read back as UTF-8 go as UTF-8 after a mark.
    EXPECT_EQ(playlist::EncodingFor({"Рђ.mp3"}), E::Utf8);
    // Here the reason is different: the name has no Windows-1251 form at all.
    EXPECT_EQ(playlist::EncodingFor({"日本.mp3"}), E::Utf8);
}

// The cut comes after the last backslash or colon and the folder part keeps that separator, so
// folder plus display gives the entry again: "C:a.mp3" splits into "C:" and "a.mp3". A dot in a
// folder name, as in "d.e", plays no part.
TEST(PlaylistEntry, DisplayNameAndFolderPart) {
    const struct {
        std::string entry, display, folder;
    } cases[] = {
        {"a.mp3", "a.mp3", ""},
        {"C:\\Music\\Old\\a.mp3", "a.mp3", "C:\\Music\\Old\\"},
        {"C:a.mp3", "a.mp3", "C:"},
        {"sub\\", "", "sub\\"},
        {"", "", ""},
        {"x:\\d.e\\noname.m3u", "noname.m3u", "x:\\d.e\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::FileNamePart(c.entry), c.display) << c.entry;
        EXPECT_EQ(sys::FolderPart(c.entry), c.folder) << c.entry;
    }
}

} // namespace
} // namespace test
