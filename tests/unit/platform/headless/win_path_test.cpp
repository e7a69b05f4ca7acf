// Windows-style paths (sys/win_path.h) as lists name files: full or
// relative, worked out, and named from a list's folder.
#include "sys/win_path.h"

#include "headless/headless_environment.h"
#include "sys/files.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(WinPath, FullPathsAndNormalForms) {
    // A path is full if it starts with a separator or with a drive and a separator. "C:a.mp3" is
    // not, since it depends on the current folder of drive C. The normal form uses backslashes and
    // keeps the case of the drive letter. In "c:/music/./b/../a.mp3" the "." is dropped and "b"
    // cancels with "..", which leaves "c:\music\a.mp3". A ".." at a drive's or share's root has
    // nothing to remove and disappears, while at the start of a relative path it must stay.
    const struct {
        const char* path;
        bool full;
        const char* normal;
    } cases[] = {
        {"a.mp3", false, "a.mp3"},
        {"sub\\x.mp3", false, "sub\\x.mp3"},
        {".\\#hash.mp3", false, "#hash.mp3"},
        {"..\\sub\\x.mp3", false, "..\\sub\\x.mp3"},
        {"C:\\music\\a.mp3", true, "C:\\music\\a.mp3"},
        {"c:/music/./b/../a.mp3", true, "c:\\music\\a.mp3"},
        {"D:\\..\\a.mp3", true, "D:\\a.mp3"},
        {"\\\\server\\share\\..\\x.mp3", true, "\\\\server\\share\\x.mp3"},
        {"\\music\\a.mp3", true, "\\music\\a.mp3"},
        {"/home/u/a.mp3", true, "\\home\\u\\a.mp3"},
        {"c:\\music\\", true, "c:\\music\\"},
        {"C:a.mp3", false, "C:a.mp3"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sys::IsFullPath(c.path), c.full);
        EXPECT_EQ(sys::NormalPath(c.path), c.normal);
    }
}

// As the file system reads a path: "/" separates too, and the folder keeps
// what makes it mean the same (a drive without a separator, a root).
TEST(WinPath, SplitsAfterTheLastSeparatorOfAnyKind) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"c:\\music\\a.mp3", "c:\\music\\", "a.mp3"},
        {"c:/music/a.mp3", "c:/music/", "a.mp3"},
        {"c:a.mp3", "c:", "a.mp3"},
        {"\\a.mp3", "\\", "a.mp3"},
        {"c:\\music\\", "c:\\music\\", ""},
        {"a.mp3", "", "a.mp3"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Folder and name joined give back the path exactly as written: the last separator stays
        // with the folder, and "/" is not turned into a backslash.
        const sys::PathSplit split = sys::SplitPath(c.path);
        EXPECT_EQ(split.folder, c.folder);
        EXPECT_EQ(split.name, c.name);
    }
}

TEST(WinPath, EntriesResolveFromTheListsFolderAndAreNamedFromIt) {
    const std::string folder = "C:\\Music\\Lists\\";
    // A file below the folder is named relative to it, and any other keeps its full path, so no
    // name is built with "..". Case is ignored when comparing but kept in the result, as in
    // "LISTS\deep\b.mp3". "Listsx" begins with the same letters as "Lists" but is another folder,
    // so a match has to end at a separator.
    const struct {
        const char* entry;
        const char* file;
        const char* fromLists; // how a list in C:\Music\Lists names it
        const char* fromMusic; // how a list in c:\music names it
    } cases[] = {
        {"a.mp3", "C:\\Music\\Lists\\a.mp3", "a.mp3", "Lists\\a.mp3"},
        {"..\\sub\\x.mp3", "C:\\Music\\sub\\x.mp3", "C:\\Music\\sub\\x.mp3", "sub\\x.mp3"},
        {"D:\\music\\a.mp3", "D:\\music\\a.mp3", "D:\\music\\a.mp3", "D:\\music\\a.mp3"},
        {"C:\\MUSIC\\LISTS\\deep\\b.mp3", "C:\\MUSIC\\LISTS\\deep\\b.mp3", "deep\\b.mp3",
         "LISTS\\deep\\b.mp3"},
        {"C:\\Music\\Listsx\\c.mp3", "C:\\Music\\Listsx\\c.mp3", "C:\\Music\\Listsx\\c.mp3",
         "Listsx\\c.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string file = sys::ResolveEntry(folder, c.entry);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(sys::EntryInFolder(folder, file), c.fromLists);
        EXPECT_EQ(sys::EntryInFolder("c:\\music\\", file), c.fromMusic);
    }
}

TEST(WinPath, AListsFullFolder) {
    ui::HeadlessEnvironment env;
    // The host may write its current folder with "/", so it is brought to the normal form that
    // FullFolderOf returns, with a backslash at the end.
    const std::string current = sys::NormalPath(sys::CurrentFolder() + "\\");
    EXPECT_EQ(sys::FullFolderOf("C:\\lists\\a.m3u"), "C:\\lists\\");
    EXPECT_EQ(sys::FullFolderOf("noname.m3u"), current);
    EXPECT_EQ(sys::FullFolderOf(""), current);
    // "lists" and ".." cancel out, which leaves "x\" below the current folder.
    EXPECT_EQ(sys::FullFolderOf("lists\\..\\x\\a.m3u"), current + "x\\");
    EXPECT_TRUE(sys::SamePath("C:\\Music\\", "c:/music/"));
    EXPECT_FALSE(sys::SamePath("C:\\Music", "C:\\Musik"));
}

} // namespace
} // namespace test
