// The folder components on real windows under Wine: each of the drives C:
// and Z: keeps its own folder as the drive box switches between them, and
// the file list's native rows show a picture by file type.
#include "test_platform.h"
#include "win32_test_window.h"

#include "sys/file_system.h"
#include "sys/files.h"
#include "sys/services.h"
#include "ui/button.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_list_box.h"
#include "ui/file_type_pictures.h"
#include "ui/folder_path.h"
#include "ui/form.h"
#include "ui/identifiers.h"
#include "win32/wide_text.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

namespace fs = std::filesystem;

// Folder names compared the Windows way.
std::string Folded(const std::string& path) {
    // Both sides of a folder comparison go through this, because the same drive is spelled "c:" in
    // some places here and "Z:" or "C:" in others.
    return ui::UpperCaseAscii(path);
}

// Returns the temporary path without its final backslash, so callers can append "\\name" without
// doubling it. The tests that ask for the folder of "c:" rely on this path lying on that drive.
std::string TempFolderOnC() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(MAX_PATH, buffer);
    std::string temp = sys::Narrow(buffer, n);
    if (!temp.empty() && temp.back() == '\\') temp.pop_back();
    return temp;
}

// Creates missing parent folders too and accepts a folder that already exists. Any other failure
// throws.
void MakeFolder(const std::string& path) {
    fs::create_directories(fs::path(sys::Widen(path)));
}

// The stream is a temporary, so the file is written and closed by the end of the statement and can
// be listed at once.
void Touch(const std::string& path) {
    std::ofstream(fs::path(sys::Widen(path))) << "x";
}

// c:\...\Temp\quavel_c_<pid>\music (a.mp3) and z:\tmp\quavel_z_<pid>\talk
// (t.mp3); the process starts each test in the C: folder.
class Win32Drives : public ::testing::Test {
protected:
    // The process id keeps the folders of simultaneous runs apart. The current folder is saved in
    // the initializer list, before the body changes it.
    Win32Drives()
        : cFolder(TempFolderOnC() + "\\quavel_c_" + std::to_string(GetCurrentProcessId())),
          zFolder("Z:\\tmp\\quavel_z_" + std::to_string(GetCurrentProcessId())),
          saved(sys::CurrentFolder()) {
        MakeFolder(cFolder + "\\music");
        MakeFolder(zFolder + "\\talk");
        Touch(cFolder + "\\music\\a.mp3");
        Touch(zFolder + "\\talk\\t.mp3");
        // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(sys::SetCurrentFolder(cFolder + "\\music"));
    }
    // The order matters: Windows does not remove a folder that is some process's current one, so
    // the saved folder is restored before the removal. The error_code overloads keep a failed
    // removal from throwing out of the destructor.
    ~Win32Drives() override {
        if (form) ui::Form::Free(form);
        sys::SetCurrentFolder(saved);
        std::error_code ec;
        fs::remove_all(fs::path(sys::Widen(cFolder)), ec);
        fs::remove_all(fs::path(sys::Widen(zFolder)), ec);
    }

    // Called by the tests, not by the constructor, so that a test can first set the folders the
    // new controls will find. The controls are chained: a choice in the drive box reaches the
    // folder list, which in turn fills the file list.
    void MakeForm() {
        form = new ui::Form(nullptr);
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetBounds(100, 100, 360, 220);
        files = new ui::FileListBox(form);
        files->SetParent(form);
        files->SetBounds(10, 10, 136, 132);
        files->SetMask("*.mp3");
        folders = new ui::DirectoryListBox(form);
        folders->SetParent(form);
        folders->SetBounds(160, 10, 150, 94);
        folders->SetFileList(files);
        drives = new ui::DriveComboBox(form);
        drives->SetParent(form);
        drives->SetBounds(160, 120, 150, 19);
        drives->SetDirList(folders);
        form->Show();
        Pump();
    }
    // A choice in the native drop-down list, as the user makes it.
    void Choose(const std::string& drive) {
        // The search is exact, so the caller must spell the drive as the list does, "Z:", although
        // Drive() reports "z:".
        const std::vector<std::string>& items = drives->Items();
        auto at = std::find(items.begin(), items.end(), drive);
        ASSERT_NE(at, items.end()) << drive;
        HWND combo = Hwnd(*drives);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at - items.begin()), 0);
        // CB_SETCURSEL changes the selection without notifying anyone, so the CBN_SELCHANGE a
        // user's click would cause is sent to the combo box's parent by hand.
        SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        Pump();
    }

    std::string cFolder, zFolder, saved;
    // Stays null in tests that never call MakeForm; the destructor checks for that.
    ui::Form* form = nullptr;
    ui::FileListBox* files = nullptr;
    ui::DirectoryListBox* folders = nullptr;
    ui::DriveComboBox* drives = nullptr;
};

TEST_F(Win32Drives, EachDriveKeepsTheFolderLastMadeCurrentOnIt) {
    std::vector<std::string> all = sys::CurrentServices().Files().Drives();
    EXPECT_NE(std::find(all.begin(), all.end(), "c:"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "z:"), all.end());
    ASSERT_TRUE(sys::SetCurrentFolder(zFolder + "\\talk"));
    // C: is no longer current here, yet still answers with the folder the constructor made current
    // on it.
    EXPECT_EQ(Folded(sys::DriveFolder("c:")), Folded(cFolder + "\\music"));
    EXPECT_EQ(Folded(sys::DriveFolder("Z:")), Folded(zFolder + "\\talk"));
    ASSERT_TRUE(sys::SetCurrentFolder(zFolder));
    EXPECT_EQ(Folded(sys::DriveFolder("z:")), Folded(zFolder));
    ASSERT_TRUE(sys::SetCurrentFolder(cFolder));
    EXPECT_EQ(Folded(sys::DriveFolder("z:")), Folded(zFolder));
    // A failed change must leave the folder kept for the drive as it was.
    EXPECT_FALSE(sys::SetCurrentFolder(cFolder + "\\gone"));
    EXPECT_EQ(Folded(sys::DriveFolder("c:")), Folded(cFolder));
    EXPECT_EQ(sys::DriveFolder("1:"), "");
}

TEST_F(Win32Drives, AFolderMadeCurrentBehindItsBackIsKeptWhenTheDriveIsLeft) {
    // As the folder a program starts in, which nobody recorded.
    ASSERT_TRUE(SetCurrentDirectoryW(sys::Widen(cFolder).c_str()));
    // Windows keeps a drive's folder in a hidden environment variable of this form. With it
    // removed, the folder of C: can only be learned from the current folder at the moment the
    // drive is left.
    SetEnvironmentVariableW(L"=C:", nullptr);
    ASSERT_TRUE(sys::SetCurrentFolder(zFolder));
    EXPECT_EQ(Folded(sys::DriveFolder("c:")), Folded(cFolder));
}

TEST_F(Win32Drives, TheDriveBoxReturnsToEachDrivesFolder) {
    MakeForm();
    EXPECT_EQ(drives->Drive(), "c:");
    EXPECT_EQ(Folded(folders->Directory()), Folded(cFolder + "\\music"));
    Choose("Z:");
    EXPECT_EQ(drives->Drive(), "z:");
    // Only the drive is checked, since this test has not yet chosen a folder on Z:.
    EXPECT_EQ(ui::DriveOf(folders->Directory()), "z:");
    folders->SetDirectory(zFolder + "\\talk");
    Pump();
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"t.mp3"}));
    Choose("C:");
    EXPECT_EQ(Folded(folders->Directory()), Folded(cFolder + "\\music"));
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(Folded(sys::CurrentFolder()), Folded(cFolder + "\\music"));
    // Asks the native list box itself, so the window's rows are checked as well as the model's
    // items.
    EXPECT_EQ(SendMessageW(Hwnd(*files), LB_GETCOUNT, 0, 0), 1);
    Choose("Z:");
    EXPECT_EQ(Folded(folders->Directory()), Folded(zFolder + "\\talk"));
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"t.mp3"}));
    // A folder that is gone sends the drive back to its root.
    Choose("C:");
    // Z: had to be left first: its folder could not be removed while current, and choosing Z:
    // again must be a real switch.
    std::error_code ec;
    fs::remove_all(fs::path(sys::Widen(zFolder)), ec);
    Choose("Z:");
    EXPECT_EQ(Folded(folders->Directory()), "Z:\\");
}

TEST_F(Win32Drives, ANewFolderListFindsTheDrivesFolderTheProcessKept) {
    // Z: is visited and left before any control exists, so the folder found later can't come from
    // a control's own memory.
    ASSERT_TRUE(sys::SetCurrentFolder(zFolder + "\\talk"));
    ASSERT_TRUE(sys::SetCurrentFolder(cFolder + "\\music"));
    MakeForm();
    Choose("Z:");
    EXPECT_EQ(Folded(folders->Directory()), Folded(zFolder + "\\talk"));
}

// The rows of a real owner-drawn list box, read back from its window.
class Win32FilePictures : public ::testing::Test {
protected:
    Win32FilePictures()
        : folder(TempFolderOnC() + "\\quavel_pictures_" + std::to_string(GetCurrentProcessId())),
          saved(sys::CurrentFolder()), form(new ui::Form(nullptr)) {
        MakeFolder(folder);
        for (const char* name : {"a.mp3", "b.exe", "c.txt"})
            Touch(folder + "\\" + name);
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetBounds(100, 100, 240, 200);
        files = new ui::FileListBox(form);
        files->SetParent(form);
        files->SetBounds(10, 10, 150, 132);
        // A known background colour: the test expects it wherever a picture is transparent.
        files->SetColor(ui::colors::Lime);
        files->SetItemHeight(16);
        files->SetShowGlyphs(true);
        files->SetDirectory(folder);
        // The focus elsewhere, so that no focus rectangle crosses a picture.
        auto* other = new ui::Button(form);
        other->SetParent(form);
        other->SetBounds(170, 10, 50, 20);
        form->Show();
        other->SetFocus();
        Pump();
    }
    ~Win32FilePictures() override {
        ui::Form::Free(form);
        sys::SetCurrentFolder(saved);
        std::error_code ec;
        fs::remove_all(fs::path(sys::Widen(folder)), ec);
    }

    // The row's picture area as the window shows it.
    ui::Bitmap Shown(int row) {
        HWND list = Hwnd(*files);
        // RDW_UPDATENOW paints before the call returns, so the pixels read below are finished
        // ones.
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(list);
        ui::Bitmap area(ui::FileListBox::kPictureWidth, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < area.Width(); ++x) {
                // Pictures start two pixels from the left edge. Row 2 covers y 32 to 47, which
                // holds only with the item height of 16 set above and an unscrolled list.
                COLORREF c = GetPixel(dc, 2 + x, row * 16 + y);
                area.Set(x, y, ui::MakePixel(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        ReleaseDC(list, dc);
        return area;
    }

    std::string folder, saved;
    ui::Form* form;
    ui::FileListBox* files;
};

TEST_F(Win32FilePictures, EachRowShowsThePictureOfItsFileType) {
    ASSERT_EQ(files->Items(), (std::vector<std::string>{"a.mp3", "b.exe", "c.txt"}));
    const ui::FileType types[] = {ui::FileType::Audio, ui::FileType::Program,
                                  ui::FileType::Document};
    ui::Pixel lime = ui::colors::Lime.ToPixel();
    std::vector<ui::Bitmap> shown;
    for (int row = 0; row < 3; ++row) {
        shown.push_back(Shown(row));
        const ui::Icon& picture = ui::FileTypePicture(types[row]);
        // Pictures are centred in the row: one 12 pixels high would start at (16 - 12) / 2 = 2.
        // Mismatches are counted, so a bad row gives one failure instead of one per pixel.
        int top = (16 - picture.Height()) / 2, wrong = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                ui::Pixel expected = picture.Transparent(x, y) ? lime : picture.Image().At(x, y);
                wrong += shown.back().At(x, top + y) != expected ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << "row " << row;
    }
    // The loop would also pass if every type had the same picture; these three pairs rule that
    // out.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[0], shown[2]);
}

} // namespace
} // namespace test
