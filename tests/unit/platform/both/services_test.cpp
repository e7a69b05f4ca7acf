#include "test_platform.h"

#include "sys/file_stream.h"
#include "sys/files.h"
#include "sys/library.h"
#include "sys/text_file_writer.h"
#include "sys/wave_out.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test {
namespace {

std::string Utf8(const std::filesystem::path& p) {
    std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
std::filesystem::path FromUtf8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

// A fresh folder in the system's temporary folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("quavel_files_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_saved = sys::CurrentFolder();
    }
    void TearDown() override {
        sys::SetCurrentFolder(m_saved);
        std::filesystem::remove_all(m_dir);
    }
    std::string Path(const std::string& name) const { return Utf8(m_dir) + "/" + name; }
    std::string Dir() const { return Utf8(m_dir); }

    std::filesystem::path m_dir;
    std::string m_saved;
};

TEST_F(FilesTest, ExistenceFoldersDeletionAndWholeFiles) {
    std::string file = Path("Трек 1.mp3");
    EXPECT_FALSE(sys::FileExists(file));
    EXPECT_EQ(sys::ReadWholeFile(file), std::nullopt);
    ASSERT_TRUE(sys::WriteWholeFile(file, std::string("a\r\nb\0c", 6)));
    EXPECT_TRUE(sys::FileExists(file));
    EXPECT_FALSE(sys::FolderExists(file));
    EXPECT_EQ(sys::ReadWholeFile(file), std::string("a\r\nb\0c", 6));
    EXPECT_TRUE(sys::FolderExists(Dir()));
    EXPECT_FALSE(sys::FileExists(Dir())) << "a folder is not a file";
    EXPECT_FALSE(sys::DeleteFile(Dir()));
    EXPECT_TRUE(sys::DeleteFile(file));
    EXPECT_FALSE(sys::DeleteFile(file));
    EXPECT_FALSE(sys::FileExists(""));
    EXPECT_FALSE(sys::WriteWholeFile(Path("no/such/folder.txt"), "x"));
}

TEST_F(FilesTest, CurrentFolderAndMainModule) {
    ASSERT_TRUE(sys::SetCurrentFolder(Dir()));
    EXPECT_TRUE(std::filesystem::equivalent(FromUtf8(sys::CurrentFolder()), m_dir));
    ASSERT_TRUE(sys::WriteWholeFile("relative.txt", "r"));
    EXPECT_TRUE(sys::FileExists(Path("relative.txt")));
    EXPECT_FALSE(sys::SetCurrentFolder(Path("missing")));
    EXPECT_TRUE(sys::FileExists(sys::MainModulePath()));
    EXPECT_TRUE(std::filesystem::exists(FromUtf8(sys::MainModulePath())));
}

TEST_F(FilesTest, StreamsReadSeekWriteAndReportUnopenableFiles) {
    std::string file = Path("data.bin");
    {
        sys::FileStream out(file, sys::FileMode::Create, sys::FileShare::Exclusive);
        EXPECT_EQ(out.Write("0123456789", 10), 10u);
    }
    sys::FileStream in(file, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
    EXPECT_EQ(in.Size(), 10);
    char buf[8] = {};
    EXPECT_EQ(in.Seek(-3, sys::SeekOrigin::End), 7);
    EXPECT_EQ(in.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(in.Read(buf, sizeof buf), 0u) << "the end reads 0 bytes";
    EXPECT_EQ(in.Seek(2, sys::SeekOrigin::Begin), 2);
    EXPECT_EQ(in.Seek(3, sys::SeekOrigin::Current), 5);
    EXPECT_EQ(in.Write("x", 1), 0u) << "a read-only stream writes nothing";

    std::string missing = Path("missing.mp3");
    try {
        sys::FileStream s(missing, sys::FileMode::OpenRead, sys::FileShare::DenyNone);
        FAIL();
    } catch (const sys::FileOpenError& e) {
        EXPECT_EQ(e.Message(), "Не могу открыть файл " + missing);
    }
    EXPECT_THROW(sys::FileStream("", sys::FileMode::OpenRead, sys::FileShare::DenyNone),
                 sys::FileOpenError);
}

TEST_F(FilesTest, ShareModesDecideWhoElseMayOpen) {
    std::string file = Path("shared.bin");
    ASSERT_TRUE(sys::WriteWholeFile(file, "abc"));
    auto canOpen = [&](sys::FileMode mode, sys::FileShare share) {
        try {
            sys::FileStream s(file, mode, share);
            return true;
        } catch (const sys::FileOpenError&) {
            return false;
        }
    };
    {
        sys::FileStream exclusive(file, sys::FileMode::OpenRead, sys::FileShare::Exclusive);
        EXPECT_FALSE(canOpen(sys::FileMode::OpenRead, sys::FileShare::DenyNone));
        EXPECT_EQ(sys::ReadWholeFile(file), std::nullopt);
        EXPECT_FALSE(sys::DeleteFile(file));
    }
    {
        sys::FileStream denyWrite(file, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
        EXPECT_TRUE(canOpen(sys::FileMode::OpenRead, sys::FileShare::DenyNone));
        EXPECT_FALSE(canOpen(sys::FileMode::OpenReadWrite, sys::FileShare::DenyNone));
        EXPECT_FALSE(canOpen(sys::FileMode::OpenRead, sys::FileShare::Exclusive))
            << "a new opener cannot deny what the first already does";
    }
    EXPECT_TRUE(canOpen(sys::FileMode::OpenReadWrite, sys::FileShare::Exclusive));
}

TEST_F(FilesTest, TextWriterEndsEveryLineWithCrLfAndReplacesTheFile) {
    std::string file = Path("list.tmp");
    ASSERT_TRUE(sys::WriteWholeFile(file, "old content that is longer"));
    {
        sys::TextFileWriter writer(file);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.WriteLine("a.mp3"));
        EXPECT_TRUE(writer.WriteLine(""));
        EXPECT_TRUE(writer.WriteLine(" b c.mp3 "));
    }
    EXPECT_EQ(sys::ReadWholeFile(file), "a.mp3\r\n\r\n b c.mp3 \r\n");
    { sys::TextFileWriter empty(file); }
    EXPECT_EQ(sys::ReadWholeFile(file), "") << "no lines, no bytes";
    sys::TextFileWriter nowhere(Path("missing/list.tmp"));
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.WriteLine("x"));
    EXPECT_FALSE(sys::TextFileWriter("").IsOpen());
}

TEST(WaveOut, SetVolumeIsReadBackWhenTheDeviceWorks) {
    std::optional<std::uint32_t> before = sys::WaveOutVolume(0);
    if (!before) {
        EXPECT_FALSE(sys::SetWaveOutVolume(0, 0x12345678u)) << "no device: both fail";
        GTEST_SKIP() << "wave-out device 0 has no volume here";
    }
    ASSERT_TRUE(sys::SetWaveOutVolume(0, 0x80004000u));
    std::optional<std::uint32_t> after = sys::WaveOutVolume(0);
    ASSERT_TRUE(after);
    // A driver may round each channel to its own steps.
    EXPECT_NEAR(static_cast<double>(*after & 0xFFFF), 0x4000, 0x400);
    EXPECT_NEAR(static_cast<double>(*after >> 16), 0x8000, 0x400);
    sys::SetWaveOutVolume(0, *before);
    EXPECT_EQ(sys::WaveOutVolume(4000), std::nullopt) << "no such device";
}

TEST(Library, MissingLibrariesAndEntriesAreZero) {
    EXPECT_EQ(sys::LoadLibrary("C:\\no\\such\\mpegdll.dll"), 0u);
    EXPECT_EQ(sys::LoadLibrary(""), 0u);
    EXPECT_EQ(sys::LibraryEntry(0, "Open"), nullptr);
    EXPECT_FALSE(sys::FreeLibrary(0));
}

} // namespace
} // namespace test
