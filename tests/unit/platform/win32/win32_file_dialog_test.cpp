// The standard open and save dialogs under Wine: a timer running inside
// the dialog's modal loop finds the dialog window, reads it and answers it,
// as the message box tests do.
#include "test_platform.h"
#include "win32_test_window.h"

#include "sys/files.h"
#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "win32/dialog_probe.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace test {
namespace {

namespace fs = std::filesystem;

// A fresh folder of this process under the temporary folder.
std::string TempFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(MAX_PATH, buffer);
    std::string temp = sys::Narrow(buffer, n);
    if (!temp.empty() && temp.back() == '\\') temp.pop_back();
    return temp + "\\quavel_dialogs_" + std::to_string(GetCurrentProcessId());
}

class Win32FileDialog : public ::testing::Test {
protected:
    Win32FileDialog() : form(new ui::Form(nullptr)) {
        folder = TempFolder();
        fs::create_directories(fs::path(sys::Widen(folder)));
        std::ofstream(fs::path(sys::Widen(folder + "\\песня.mp3"))) << "x";
        saved = sys::CurrentFolder();
        form->SetBounds(100, 100, 200, 100);
        form->Show();
        Pump();
    }
    ~Win32FileDialog() override {
        ui::Form::Free(form);
        sys::SetCurrentFolder(saved);
        std::error_code ec;
        fs::remove_all(fs::path(sys::Widen(folder)), ec);
    }

    // Runs the dialog; a timer inside its loop answers the first dialog
    // window it finds with the button, and keeps what the window showed.
    bool Answer(ui::FileDialog& dialog, ui::ModalResult button) {
        seen.reset();
        ui::Timer probe(nullptr);
        probe.SetInterval(50);
        probe.OnTimer = [&](ui::Component&) {
            if (seen) return;
            seen = ui::FindThreadDialog();
            if (seen) ui::PressDialogButton(seen->handle, button);
        };
        return dialog.Execute();
    }

    std::string folder, saved;
    ui::Form* form;
    std::optional<ui::DialogSnapshot> seen;
};

struct DialogCase {
    const char* name;
    ui::FileDialogKind kind;
    const char* typed; // the file name the dialog starts with
    ui::ModalResult button;
    bool confirmed;
    const char* chosen; // the file name afterwards, in the folder
};

TEST_F(Win32FileDialog, TheDialogShowsItsTitleAndGivesTheChosenFile) {
    const DialogCase cases[] = {
        {"open, confirmed", ui::FileDialogKind::Open, "песня.mp3", ui::ModalResult::Ok, true,
         "песня.mp3"},
        {"open, cancelled", ui::FileDialogKind::Open, "песня.mp3", ui::ModalResult::Cancel, false,
         nullptr},
        {"save, the default extension added", ui::FileDialogKind::Save, "список",
         ui::ModalResult::Ok, true, "список.m3u"},
        {"save, cancelled", ui::FileDialogKind::Save, "список", ui::ModalResult::Cancel, false,
         nullptr},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        sys::SetCurrentFolder(saved);
        ui::FileDialog dialog(nullptr, c.kind);
        dialog.SetTitle(c.kind == ui::FileDialogKind::Open ? "Открыть файл" : "Сохранить список");
        dialog.SetFilter("Списки (*.m3u)|*.m3u|Звук (*.mp3)|*.mp3");
        dialog.SetDefaultExt("m3u");
        dialog.SetInitialDir(folder);
        dialog.SetFileName(c.typed);
        EXPECT_EQ(Answer(dialog, c.button), c.confirmed);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->caption, dialog.Title());
        if (!c.confirmed) {
            EXPECT_EQ(dialog.FileName(), c.typed);
            continue;
        }
        std::string expected = folder + "\\" + c.chosen;
        EXPECT_EQ(fs::path(sys::Widen(dialog.FileName())), fs::path(sys::Widen(expected)));
        EXPECT_EQ(fs::path(sys::Widen(sys::CurrentFolder())).lexically_normal(),
                  fs::path(sys::Widen(folder)).lexically_normal());
    }
}

} // namespace
} // namespace test
