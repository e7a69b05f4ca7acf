#include "test_platform.h"

#include "headless/headless_environment.h"
#include "headless/headless_files.h"
#include "headless/headless_services.h"
#include "sys/files.h"
#include "sys/library.h"
#include "sys/registry.h"
#include "sys/system_misc.h"
#include "sys/wave_out.h"
#include "ui/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace test {
namespace {

// The entry point put into the fake module. Its result shows that the looked-up pointer really
// leads to this function.
int Answer() {
    return 42;
}

const std::string kKey = "Software\\QuavelPlatformTest\\Settings";

TEST(HeadlessRegistry, RefusedFullAccessFallsBackToReadingAndWritesFail) {
    sys::HeadlessRegistry& memory = HeadlessOnly().Services().Registry();
    memory.Clear();
    memory.SetValueDirect(kKey, "Left", sys::RegistryValue::Dword(10));
    memory.SetFullAccessRefused(true);
    {
        // The inner scope ends this Registry before the refusal is lifted, so its key is no longer
        // open when the open keys are counted below.
        sys::Registry reg;
        ASSERT_TRUE(reg.OpenExisting(kKey));
        EXPECT_EQ(reg.Access(), sys::RegistryAccess::Read);
        EXPECT_EQ(reg.ReadInteger("Left"), 10);
        EXPECT_THROW(reg.WriteInteger("Left", 1), sys::RegistryError);
        // Opening for creation has no fallback to reading: the refusal that gave read access above
        // makes this return false.
        EXPECT_FALSE(reg.OpenOrCreate(kKey));
    }
    memory.SetFullAccessRefused(false);

    // The failure is tied to one value name. The neighbouring start_list must still be stored, and
    // the failed start_vol must leave no value behind.
    memory.FailWritesOf("start_vol");
    sys::Registry reg;
    ASSERT_TRUE(reg.OpenOrCreate(kKey));
    reg.WriteInteger("start_list", 1);
    EXPECT_THROW(reg.WriteInteger("start_vol", 5), sys::RegistryError);
    EXPECT_EQ(memory.ValueDirect(kKey, "start_list"), sys::RegistryValue::Dword(1));
    EXPECT_EQ(memory.ValueDirect(kKey, "start_vol"), std::nullopt);
    memory.ClearFailures();
    reg.CloseKey();
    EXPECT_EQ(memory.OpenKeyCount(), 0u);
    memory.Clear();
}

TEST(HeadlessModules, LoadByPathOrBareNameLookUpEntriesAndFree) {
    sys::HeadlessServices& services = HeadlessOnly().Services();
    // A module registered by bare name is found in whatever directory the path names. One
    // registered with a full path answers only to that path, so D:\other.dll fails below.
    services.RegisterModule("mpegdll.dll", {{"Answer", reinterpret_cast<void*>(&Answer)}});
    services.RegisterModule("C:\\Prog\\other.dll", {});

    struct Case {
        const char* path;
        // Case is ignored and both slashes separate directories, but the last path component must
        // match whole: xmpegdll.dll merely ends in the registered name.
        bool found;
    } cases[] = {{"C:\\Prog\\MPEGDLL.DLL", true}, {"mpegdll.dll", true},
                 {"D:/x/mpegdll.dll", true},      {"C:\\Prog\\xmpegdll.dll", false},
                 {"C:\\Prog\\other.dll", true},   {"D:\\other.dll", false}};
    for (const Case& c : cases) {
        sys::ModuleHandle h = sys::LoadLibrary(c.path);
        EXPECT_EQ(h != 0, c.found) << c.path;
        // Freeing the handle here keeps the loaded count at zero, so that the single load below
        // gives exactly 1.
        if (h) {
            EXPECT_TRUE(sys::FreeLibrary(h));
        }
    }

    sys::ModuleHandle h = sys::LoadLibrary("C:\\Prog\\mpegdll.dll");
    // The cast must name the real signature of Answer, since the entry table keeps only a void
    // pointer.
    auto* entry = reinterpret_cast<int (*)()>(sys::LibraryEntry(h, "Answer"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 42);
    EXPECT_EQ(sys::LibraryEntry(h, "answer"), nullptr) << "entry names are case-sensitive";
    EXPECT_EQ(services.LoadedModuleCount(), 1);
    EXPECT_TRUE(sys::FreeLibrary(h));
    EXPECT_FALSE(sys::FreeLibrary(h)) << "freed once only";
    EXPECT_EQ(sys::LibraryEntry(h, "Answer"), nullptr) << "nothing after freeing";
    services.UnregisterModule("mpegdll.dll");
    services.UnregisterModule("C:\\Prog\\other.dll");
}

TEST(HeadlessWaveOut, VolumeCanBeReadSetAndMadeToFail) {
    sys::HeadlessServices& services = HeadlessOnly().Services();
    services.SetDeviceVolume(0, 0xFFFFFFFFu);
    EXPECT_EQ(sys::WaveOutVolume(0), 0xFFFFFFFFu);
    EXPECT_TRUE(sys::SetWaveOutVolume(0, 0x13880000u));
    EXPECT_EQ(services.DeviceVolume(0), 0x13880000u);

    services.SetVolumeReadFails(true);
    EXPECT_EQ(sys::WaveOutVolume(0), std::nullopt);
    services.SetVolumeReadFails(false);
    services.SetVolumeWriteFails(true);
    // Failed attempts count too, so the counter is read just before the call and compared by
    // difference.
    int sets = services.VolumeSetCount();
    EXPECT_FALSE(sys::SetWaveOutVolume(0, 5));
    EXPECT_EQ(services.VolumeSetCount(), sets + 1) << "failed calls are counted too";
    EXPECT_EQ(services.DeviceVolume(0), 0x13880000u);
    services.SetVolumeWriteFails(false);
    // The write failure is switched off first, so that only the unknown device number can cause
    // this false.
    EXPECT_FALSE(sys::SetWaveOutVolume(3, 5)) << "no device 3";
}

// A write that fails at any point, in any of its steps, leaves the old file
// byte for byte and nothing beside it.
TEST(HeadlessFiles, InjectedWriteFailuresLeaveTheOldFileWhole) {
    sys::HeadlessFiles& files = HeadlessOnly().Services().HostFiles();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "quavel_injected_writes";
    // A run that stopped at an assertion may have left the directory behind, and an extra file in
    // it would upset the entry count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "list.m3u").string();
    const std::string old = "old.mp3\r\nsecond old.mp3\r\n";
    const std::string fresh = "a.mp3\r\nb.mp3\r\nc.mp3\r\n";
    const auto unchanged = [&] {
        EXPECT_EQ(sys::ReadWholeFile(file), old);
        // Only list.m3u may be in the directory. A temporary file left by a failed write would
        // make the distance 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing left beside it";
    };
    ASSERT_TRUE(sys::WriteWholeFile(file, old));
    // The new text is three lines of 7 bytes, 21 in all, so budgets 0 to 20 each stop the write at
    // a different byte.
    for (std::size_t budget = 0; budget < fresh.size(); ++budget) {
        SCOPED_TRACE(budget);
        files.SetWriteBudget(budget);
        EXPECT_FALSE(sys::WriteWholeFile(file, fresh));
        files.SetWriteBudget(std::nullopt);
        unchanged();
    }
    // Pointers to the switch methods let one loop turn on a single fault at a time and turn it off
    // again.
    const struct {
        const char* what;
        void (sys::HeadlessFiles::*fault)(bool);
    } faults[] = {{"no file can be made", &sys::HeadlessFiles::FailCreation},
                  {"the flush fails", &sys::HeadlessFiles::FailFlush},
                  {"the move fails", &sys::HeadlessFiles::FailMoves}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        (files.*f.fault)(true);
        EXPECT_FALSE(sys::WriteWholeFile(file, fresh));
        (files.*f.fault)(false);
        unchanged();
    }
    files.SetWriteBudget(fresh.size());
    EXPECT_TRUE(sys::WriteWholeFile(file, fresh)) << "exactly enough room";
    files.SetWriteBudget(std::nullopt);
    EXPECT_EQ(sys::ReadWholeFile(file), fresh);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessFiles, BackslashesAreSeparators) {
    std::string dir = std::string(::testing::TempDir());
    if (!dir.empty() && dir.back() != '/') dir += '/';
    ASSERT_TRUE(sys::WriteWholeFile(dir + "quavel_sep.txt", "x"));
    std::string windowsStyle = dir;
    // The separators of the whole path are turned round, not just the last. Where a backslash is
    // an ordinary file name character, the file is found only if the sys functions translate it.
    for (char& c : windowsStyle)
        if (c == '/') c = '\\';
    EXPECT_TRUE(sys::FileExists(windowsStyle + "quavel_sep.txt"));
    EXPECT_TRUE(sys::DeleteFile(windowsStyle + "quavel_sep.txt"));
}

TEST(HeadlessMisc, BeepIsCounted) {
    int before = HeadlessOnly().Services().BeepCount();
    sys::Beep();
    EXPECT_EQ(HeadlessOnly().Services().BeepCount(), before + 1);
}

TEST(HeadlessMessageBoxes, ScriptedAnswersThenTheFirstButton) {
    ui::HeadlessBackend& backend = HeadlessOnly().Backend();
    backend.ClearMessageBoxes();
    // One scripted answer serves one box. The second, identical question gets the default, its
    // first button, which is Yes.
    backend.ScriptMessageBoxAnswer(ui::ModalResult::No);
    ui::Application& app = ui::Application::Instance();
    EXPECT_EQ(app.MessageBox(ui::ConfirmationMessageBox("Сохранить?")), ui::ModalResult::No);
    EXPECT_EQ(app.MessageBox(ui::ConfirmationMessageBox("Сохранить?")), ui::ModalResult::Yes);
    EXPECT_EQ(app.MessageBox(ui::ErrorMessageBox("x is not a valid Audiofile")),
              ui::ModalResult::Ok);
    ASSERT_EQ(backend.MessageBoxes().size(), 3u);
    const ui::MessageBoxRequest& confirm = backend.MessageBoxes()[0];
    EXPECT_EQ(confirm.caption, "Подтверждение");
    EXPECT_EQ(confirm.icon, ui::MessageBoxIcon::Question);
    EXPECT_EQ(confirm.buttons[0].caption, "&Да");
    EXPECT_EQ(backend.MessageBoxes()[2].caption, "Ошибка");
    backend.ClearMessageBoxes();
}

} // namespace
} // namespace test
