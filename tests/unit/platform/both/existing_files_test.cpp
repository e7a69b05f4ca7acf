#include "test_platform.h"

#include "sys/existing_files.h"
#include "sys/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace test {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& p) {
    std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
fs::path FromUtf8(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

// A folder of 20 tracks, a folder named like a track, a file with a Cyrillic
// name and a subfolder of 20 more tracks, made the current folder.
class ExistingFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / "quavel_existing_files";
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
        fs::create_directories(m_dir / "Folder.mp3");
        for (int i = 0; i < 20; ++i) {
            std::ofstream(m_dir / ("Track " + std::to_string(i) + ".mp3")) << "";
            std::ofstream(m_dir / "sub" / ("Song " + std::to_string(i) + ".mp3")) << "";
        }
        std::ofstream(m_dir / FromUtf8("Трек Ёлка.mp3")) << "";
        m_saved = sys::CurrentFolder();
        ASSERT_TRUE(sys::SetCurrentFolder(Utf8(m_dir)));
    }
    void TearDown() override {
        sys::SetCurrentFolder(m_saved);
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    std::string m_saved;
};

// The one rule: each answer is what a check of that path alone gives, for
// names the listing answers and for names the system rewrites on lookup.
TEST_F(ExistingFilesTest, AnswersWhatEachPathsOwnCheckAnswers) {
    const std::string dir = Utf8(m_dir);
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        paths.push_back("Track " + std::to_string(i) + ".mp3");
        paths.push_back(dir + "\\sub\\Song " + std::to_string(i) + ".mp3");
    }
    // Folders written in other ways, each named often enough to be listed:
    // steps the system may rewrite (a dot or a blank at their end), "."
    // steps, another letter case, and a drive's current folder.
    std::vector<std::string> folders = {"sub.\\",   "sub \\",
                                        ".\\sub\\", "sub\\.\\",
                                        "SUB/",     "..\\" + Utf8(m_dir.filename()) + "\\sub\\"};
    if (dir.size() > 2 && dir[1] == ':') folders.push_back(dir.substr(0, 2) + "sub\\");
    for (const std::string& folder : folders)
        for (int i = 0; i < 18; ++i)
            paths.push_back(folder + "Song " + std::to_string(i) + ".mp3");
    const std::vector<std::string> others = {"TRACK 3.MP3",
                                             "track 4.mp3",
                                             "Track 20.mp3",
                                             "Folder.mp3",
                                             "folder.MP3",
                                             "sub",
                                             "sub\\",
                                             "sub\\Song 5.mp3",
                                             "sub/SONG 6.MP3",
                                             "sub\\Song 99.mp3",
                                             "Track 1.mp3.",
                                             "Track 1.mp3 ",
                                             " Track 1.mp3",
                                             "TRACK~1.MP3",
                                             "Track*.mp3",
                                             "Track ?.mp3",
                                             "NUL",
                                             "nul.mp3",
                                             "COM1.mp3",
                                             "Track 2.mp3:x",
                                             "",
                                             ".",
                                             "..",
                                             "Трек Ёлка.mp3",
                                             "ТРЕК ЁЛКА.MP3",
                                             "трек ёлка.mp3",
                                             "..\\quavel_existing_files\\Track 7.mp3",
                                             dir + "\\Track 8.mp3",
                                             dir + "/TRACK 9.MP3",
                                             dir + "\\missing.mp3",
                                             "\\\\?\\" + dir + "\\Track 1.mp3",
                                             "no such folder\\Track 1.mp3"};
    paths.insert(paths.end(), others.begin(), others.end());

    const std::vector<bool> exist = sys::FilesExist(paths);
    ASSERT_EQ(exist.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(exist[i], sys::FileExists(paths[i])) << "\"" << paths[i] << "\"";
    // The cases every file system agrees on.
    EXPECT_TRUE(exist[0]);
    EXPECT_TRUE(exist[1]);
    const std::size_t firstOther = paths.size() - others.size();
    EXPECT_FALSE(exist[firstOther + 2]) << "a missing track";
    EXPECT_FALSE(exist[firstOther + 3]) << "a folder is not a file";
}

TEST_F(ExistingFilesTest, FewNamesAndNoNames) {
    EXPECT_TRUE(sys::FilesExist({}).empty());
    EXPECT_EQ(sys::FilesExist({"Track 1.mp3", "Track 99.mp3", "Folder.mp3"}),
              (std::vector<bool>{true, false, false}));
}

} // namespace
} // namespace test
