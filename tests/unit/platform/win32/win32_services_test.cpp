#include "test_platform.h"

#include "sys/exception.h"
#include "sys/files.h"
#include "sys/library.h"
#include "ui/application.h"
#include "ui/timer.h"
#include "win32/dialog_probe.h"
#include "win32/win32_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace test {
namespace {

std::string Beside(const std::string& name) {
    std::string self = sys::MainModulePath();
    return self.substr(0, self.find_last_of("\\/") + 1) + name;
}

TEST(Win32Library, LoadsLooksUpAndFreesARealLibrary) {
    sys::ModuleHandle module = sys::LoadLibrary(Beside("platform_test_module.dll"));
    ASSERT_NE(module, 0u);
    void* entry = sys::LibraryEntry(module, "Answer@0");
    if (!entry) entry = sys::LibraryEntry(module, "Answer");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(reinterpret_cast<int(__stdcall*)()>(entry)(), 42);
    EXPECT_EQ(sys::LibraryEntry(module, "NoSuchEntry"), nullptr);
    EXPECT_TRUE(sys::FreeLibrary(module));
    // A missing library is a result, not a box from the loader.
    EXPECT_EQ(sys::LoadLibrary(Beside("mpegdll_missing.dll")), 0u);
}

TEST(Win32Files, MainModuleIsTheProgram) {
    std::string self = sys::MainModulePath();
    EXPECT_NE(self.find("platform_win32_test.exe"), std::string::npos) << self;
    EXPECT_EQ(self[1], ':');
}

// Shows a real message box: a timer running inside its modal loop reads the
// box and presses the button given. (Under Wine without a window manager,
// taking the box down costs about two seconds.) Answers what the box showed.
std::optional<ui::DialogSnapshot> ShowAndPress(const ui::MessageBoxRequest& request,
                                               ui::ModalResult press,
                                               ui::ModalResult* answer = nullptr) {
    ui::Win32Backend backend;
    ui::Backend* previous = ui::InstalledBackend();
    ui::InstallBackend(&backend);
    std::optional<ui::DialogSnapshot> seen;
    {
        ui::Timer probe(nullptr);
        probe.SetInterval(50);
        probe.OnTimer = [&](ui::Component&) {
            if (seen) return;
            seen = ui::FindThreadDialog();
            if (seen) ui::PressDialogButton(seen->handle, press);
        };
        const ui::ModalResult result = backend.ShowMessageBox(request);
        if (answer) *answer = result;
    }
    ui::InstallBackend(previous);
    return seen;
}

TEST(Win32MessageBox, ShowsTheRequestedCaptionsCentredOnTheScreen) {
    ui::ModalResult answer = ui::ModalResult::None;
    const std::optional<ui::DialogSnapshot> seen =
        ShowAndPress(ui::ConfirmationMessageBox("Удалить список?"), ui::ModalResult::No, &answer);
    EXPECT_EQ(answer, ui::ModalResult::No);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->caption, "Подтверждение");
    EXPECT_EQ(seen->text, "Удалить список?");
    EXPECT_EQ(seen->buttons, (std::vector<std::string>{"&Да", "&Нет"}));
    int centreX = (seen->bounds.left + seen->bounds.right) / 2;
    int centreY = (seen->bounds.top + seen->bounds.bottom) / 2;
    EXPECT_NEAR(centreX, seen->screen.width / 2, 2);
    EXPECT_NEAR(centreY, seen->screen.height / 2, 2);
}

// A message about a very long name: the box, with its button, stays on
// the screen.
TEST(Win32MessageBox, AMessageAboutALongNameFitsTheScreen) {
    const std::string name = "C:\\" + std::string(100000, 'n') + ".m3u";
    const std::optional<ui::DialogSnapshot> seen =
        ShowAndPress(ui::ErrorMessageBox(sys::FormatMessage("Не могу открыть файл %s", name)),
                     ui::ModalResult::Ok);
    ASSERT_TRUE(seen);
    EXPECT_GE(seen->bounds.left, 0);
    EXPECT_GE(seen->bounds.top, 0);
    EXPECT_LE(seen->bounds.right, seen->screen.width);
    EXPECT_LE(seen->bounds.bottom, seen->screen.height);
}

// A backend made on a thread that has ended since, as a library loaded on a
// worker thread makes it: timers and posted work reach the thread that asks
// for them, from that thread's message loop.
TEST(Win32Backend, TimersAndPostedWorkReachTheThreadThatAsks) {
    std::unique_ptr<ui::Win32Backend> backend;
    std::thread([&] { backend = std::make_unique<ui::Win32Backend>(); }).join();
    int ticks = 0;
    bool posted = false;
    std::thread::id tickThread;
    const ui::TimerId id = backend->StartTimer(20, [&] {
        ++ticks;
        tickThread = std::this_thread::get_id();
    });
    backend->Post([&] { posted = true; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while ((ticks < 3 || !posted) && std::chrono::steady_clock::now() < end) {
        if (!backend->ProcessOneMessage())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    backend->StopTimer(id);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(tickThread, std::this_thread::get_id());
    EXPECT_TRUE(posted);
}

} // namespace
} // namespace test
