/*
 * Tests the system services against the real file system, the wave-out device and the library
 * loader. The file tests work in a folder of their own, with names passed as UTF-8 strings, and
 * cover existence, streams, sharing, whole-file replacement and non-regular files. Failure shows
 * in the return value of the plain functions, while the FileStream constructor throws
 * FileOpenError. Share modes matter beyond streams: an open exclusive stream also blocks
 * whole-file reads, replacement and deletion.
 */
#include "test_platform.h"

#include "sys/file_stream.h"
#include "sys/files.h"
#include "sys/library.h"
#include "sys/wave_out.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace test {
namespace {

std::string Utf8(const std::filesystem::path& p) {
    // u8string uses char8_t, a type distinct from char, so the bytes are copied over one by one.
    std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
std::filesystem::path FromUtf8(const std::string& s) {
    // Going through u8string states the encoding; a path made from a plain string would be read in
    // the system's narrow encoding on Windows.
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

// A fresh folder in the system's temporary folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture do not share
        // files.
        m_dir = std::filesystem::temp_directory_path() /
                ("quavel_files_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted run may have left; the tests count on an empty folder.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_saved = sys::CurrentFolder();
    }
    void TearDown() override {
        // The current folder is put back first, because Windows does not remove a folder that is a
        // process's current one.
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
    // The length is given because the data holds a zero byte; without it the string would end
    // after "b", at 4 characters instead of 6. The line break must also come back unchanged.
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
    // Compares the folders themselves, not their spelling, since links or short names can give one
    // folder several paths.
    EXPECT_TRUE(std::filesystem::equivalent(FromUtf8(sys::CurrentFolder()), m_dir));
    // A relative name must resolve against the folder just set, which the full path on the next
    // line confirms.
    ASSERT_TRUE(sys::WriteWholeFile("relative.txt", "r"));
    EXPECT_TRUE(sys::FileExists(Path("relative.txt")));
    EXPECT_FALSE(sys::SetCurrentFolder(Path("missing")));
    EXPECT_TRUE(sys::FileExists(sys::MainModulePath()));
    EXPECT_TRUE(std::filesystem::exists(FromUtf8(sys::MainModulePath())));
}

TEST_F(FilesTest, StreamsReadSeekWriteAndReportUnopenableFiles) {
    std::string file = Path("data.bin");
    {
        // The inner block closes this exclusive stream before the file is opened again for
        // reading.
        sys::FileStream out(file, sys::FileMode::Create, sys::FileShare::Exclusive);
        EXPECT_EQ(out.Write("0123456789", 10), 10u);
    }
    sys::FileStream in(file, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
    EXPECT_EQ(in.Size(), 10);
    char buf[8] = {};
    // Three bytes before the end of 10 is position 7, so the read below asks for 8 bytes and gets
    // 3.
    EXPECT_EQ(in.Seek(-3, sys::SeekOrigin::End), 7);
    EXPECT_EQ(in.Read(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(in.Read(buf, sizeof buf), 0u) << "the end reads 0 bytes";
    EXPECT_EQ(in.Seek(2, sys::SeekOrigin::Begin), 2);
    // Counted from the position just reached: 2 + 3 = 5.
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
    // The probing stream closes as the lambda returns, so one attempt cannot influence the next.
    auto canOpen = [&](sys::FileMode mode, sys::FileShare share) {
        try {
            sys::FileStream s(file, mode, share);
            return true;
        } catch (const sys::FileOpenError&) {
            return false;
        }
    };
    {
        // Exclusive shuts out every other opener tried here, even one that only reads and denies
        // nothing.
        sys::FileStream exclusive(file, sys::FileMode::OpenRead, sys::FileShare::Exclusive);
        EXPECT_FALSE(canOpen(sys::FileMode::OpenRead, sys::FileShare::DenyNone));
        EXPECT_EQ(sys::ReadWholeFile(file), std::nullopt);
        EXPECT_FALSE(sys::DeleteFile(file));
    }
    {
        // DenyWrite still admits readers, but refuses a second opener that wants to write.
        sys::FileStream denyWrite(file, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
        EXPECT_TRUE(canOpen(sys::FileMode::OpenRead, sys::FileShare::DenyNone));
        EXPECT_FALSE(canOpen(sys::FileMode::OpenReadWrite, sys::FileShare::DenyNone));
        EXPECT_FALSE(canOpen(sys::FileMode::OpenRead, sys::FileShare::Exclusive))
            << "a new opener cannot deny what the first already does";
    }
    // Both holders have gone out of scope, so even the most demanding request succeeds; a share
    // lock must end with its stream.
    EXPECT_TRUE(canOpen(sys::FileMode::OpenReadWrite, sys::FileShare::Exclusive));
}

TEST_F(FilesTest, WholeFileWritesReplaceTheOldFileOnlyWhenTheNewOneIsWhole) {
    const std::string file = Path("list.m3u");
    // Lists the whole folder, so a helper file left behind by a write would show up under whatever
    // name it has.
    const auto leftovers = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(Utf8(entry.path().filename()));
        return names;
    };
    ASSERT_TRUE(sys::WriteWholeFile(file, "old content that is longer\r\n"));
    // Shorter on purpose: 7 bytes over 28, so any remains of the old content would show.
    ASSERT_TRUE(sys::WriteWholeFile(file, "a.mp3\r\n"));
    EXPECT_EQ(sys::ReadWholeFile(file), "a.mp3\r\n");
    ASSERT_TRUE(sys::WriteWholeFile(file, ""));
    EXPECT_EQ(sys::ReadWholeFile(file), "") << "no bytes, an empty file";
    ASSERT_TRUE(sys::WriteWholeFile(file, "kept\r\n"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{"list.m3u"}) << "nothing left beside it";
    {
        // Another program holds the file without letting it be replaced.
        sys::FileStream holder(file, sys::FileMode::OpenRead, sys::FileShare::Exclusive);
        // The failed write must leave both the old content and the folder listing as they were.
        EXPECT_FALSE(sys::WriteWholeFile(file, "new\r\n"));
    }
    EXPECT_EQ(sys::ReadWholeFile(file), "kept\r\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"list.m3u"});
    std::filesystem::create_directory(m_dir / "folder.m3u");
    EXPECT_FALSE(sys::WriteWholeFile(Path("folder.m3u"), "x")) << "a folder is never replaced";
    EXPECT_TRUE(sys::FolderExists(Path("folder.m3u")));
    EXPECT_FALSE(sys::WriteWholeFile(Path("no/such/folder.m3u"), "x"));
    EXPECT_FALSE(sys::WriteWholeFile("", "x"));
}

TEST_F(FilesTest, OnlyRegularFilesAreReadOrOpened) {
    // Devices and pipes: each would block a reader or never end.
    std::vector<std::string> devices;
    // The headless platform is tested with Unix device paths and a pipe made here, the other one
    // with Windows spellings.
    if (Platform::Get().IsHeadless()) {
        devices = {"/dev/zero", "/dev/null", Path("pipe")};
#ifndef _WIN32
        // Nobody writes to this pipe, so simply opening it for reading would wait without end. The
        // kind has to be known before any blocking open; otherwise this test hangs instead of
        // failing.
        ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
#endif
    } else {
        devices = {"\\\\.\\NUL", "Z:\\dev\\zero", "Z:\\dev\\null"};
    }
    for (const std::string& device : devices) {
        // Adds the path to each failure message inside the loop.
        SCOPED_TRACE(device);
        EXPECT_EQ(sys::KindOf(device), sys::PathKind::Device);
        EXPECT_FALSE(sys::FileExists(device));
        EXPECT_FALSE(sys::FolderExists(device));
        EXPECT_EQ(sys::ReadWholeFile(device), std::nullopt);
        EXPECT_THROW(sys::FileStream(device, sys::FileMode::OpenRead, sys::FileShare::DenyNone),
                     sys::FileOpenError);
        EXPECT_FALSE(sys::WriteWholeFile(device, "x"));
    }
    EXPECT_EQ(sys::KindOf(Dir()), sys::PathKind::Folder);
    EXPECT_EQ(sys::KindOf(Path("missing.m3u")), sys::PathKind::Missing);
    ASSERT_TRUE(sys::WriteWholeFile(Path("ten.m3u"), "0123456789"));
    EXPECT_EQ(sys::KindOf(Path("ten.m3u")), sys::PathKind::File);
    EXPECT_EQ(sys::ReadWholeFile(Path("ten.m3u"), 10), "0123456789");
    // The limit is inclusive: 10 bytes pass with a limit of 10. With 9 the result is empty, not
    // the first 9 bytes.
    EXPECT_EQ(sys::ReadWholeFile(Path("ten.m3u"), 9), std::nullopt) << "beyond the limit";
}

TEST(WaveOut, SetVolumeIsReadBackWhenTheDeviceWorks) {
    // Read first so that the setting can be put back at the end; it also tells whether the device
    // can be used at all.
    std::optional<std::uint32_t> before = sys::WaveOutVolume(0);
    if (!before) {
        EXPECT_FALSE(sys::SetWaveOutVolume(0, 0x12345678u)) << "no device: both fail";
        GTEST_SKIP() << "wave-out device 0 has no volume here";
    }
    // Each half holds one channel: 0x4000 in the low word and 0x8000 in the high one. The
    // different values would reveal swapped channels.
    ASSERT_TRUE(sys::SetWaveOutVolume(0, 0x80004000u));
    std::optional<std::uint32_t> after = sys::WaveOutVolume(0);
    ASSERT_TRUE(after);
    // A driver may round each channel to its own steps.
    EXPECT_NEAR(static_cast<double>(*after & 0xFFFF), 0x4000, 0x400);
    // The tolerance of 0x400 is 1024 steps out of 65535, about 1.6 percent.
    EXPECT_NEAR(static_cast<double>(*after >> 16), 0x8000, 0x400);
    // The volume belongs to the device, not to this test, so it must not stay changed.
    sys::SetWaveOutVolume(0, *before);
    EXPECT_EQ(sys::WaveOutVolume(4000), std::nullopt) << "no such device";
}

TEST(Library, MissingLibrariesAndEntriesAreZero) {
    EXPECT_EQ(sys::LoadLibrary("C:\\no\\such\\mpegdll.dll"), 0u);
    EXPECT_EQ(sys::LoadLibrary(""), 0u);
    // Zero is what a failed load returns, so it can be passed on to both calls without a check.
    EXPECT_EQ(sys::LibraryEntry(0, "Open"), nullptr);
    EXPECT_FALSE(sys::FreeLibrary(0));
}

} // namespace
} // namespace test
