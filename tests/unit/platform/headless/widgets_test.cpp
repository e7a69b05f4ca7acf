// The simple controls on the headless backend: glyph buttons, labels,
// panels, combo boxes, the folder components, menus and file dialogs.
#include "controls_fixture.h"

#include "sys/files.h"
#include "test_platform.h"
#include "ui/combo_box.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_dialog.h"
#include "ui/file_list_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace test {
namespace {

using ui::ShiftKey;

class Widgets : public ::testing::Test, public ControlsFixture {
protected:
    // Renders the form again on each call, so a check sees the state left by the line before it.
    // The coordinates count from the form's corner, not from the screen's.
    ui::Pixel PixelAt(int x, int y) { return Windows().Render(GetForm()).At(x, y); }
};

TEST_F(Widgets, AToggleGlyphButtonStaysDownUntilTheNextPress) {
    auto* toggle = new ui::GlyphButton(&GetForm());
    toggle->SetParent(&GetForm());
    toggle->SetBounds(10, 10, 12, 12);
    // A group index together with AllowAllUp makes a lone button a toggle: the first click puts it
    // down and the second lets it up.
    toggle->SetGroupIndex(1);
    toggle->SetAllowAllUp(true);
    int clicks = 0;
    toggle->OnClick = [&](ui::Component&) { ++clicks; };
    Input().Click(At(*toggle, 5, 5));
    EXPECT_TRUE(toggle->Down());
    Input().Click(At(*toggle, 5, 5));
    EXPECT_FALSE(toggle->Down());
    // A press released outside is no click.
    Input().MoveTo(At(*toggle, 5, 5));
    Input().Press();
    // The button is 12 pixels wide, so x = 50 lies well outside it. The release there must leave
    // the count at the 2 earlier clicks and the button up.
    Input().MoveTo(At(*toggle, 50, 5));
    Input().Release();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(toggle->Down());
}

TEST_F(Widgets, AGroupKeepsOneButtonDown) {
    std::vector<ui::GlyphButton*> group;
    for (int i = 0; i < 3; ++i) {
        auto* b = new ui::GlyphButton(&GetForm());
        b->SetParent(&GetForm());
        b->SetBounds(10 + 20 * i, 10, 20, 20);
        // The shared index ties the three buttons together, so a click on group[2] also lets
        // group[0] up.
        b->SetGroupIndex(2);
        group.push_back(b);
    }
    Input().Click(At(*group[0], 5, 5));
    Input().Click(At(*group[2], 5, 5));
    Input().Click(At(*group[2], 5, 5)); // without AllowAllUp it stays down
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(group[2]->Down());
    // Code is bound by the same rule as the mouse: letting up the only button that is down would
    // leave the group with none, so the call changes nothing.
    group[2]->SetDown(false);
    EXPECT_TRUE(group[2]->Down());
}

TEST_F(Widgets, ADisabledGlyphButtonShowsItsSecondImage) {
    auto* b = new ui::GlyphButton(&GetForm());
    b->SetParent(&GetForm());
    b->SetBounds(0, 0, 21, 12);
    b->SetFlat(true);
    // The 8 x 4 bitmap holds two 4 x 4 images side by side, columns 0 to 3 and 4 to 7. The red
    // pixels at x = 1 and 2 and the grey ones at x = 5 and 6 therefore sit at the same place in
    // their images.
    ui::Bitmap glyph(8, 4, 0xFFFFFF); // white is the key (bottom-left pixel)
    for (int x = 1; x < 3; ++x)
        glyph.Set(x, 1, 0xFF0000);
    for (int x = 5; x < 7; ++x)
        glyph.Set(x, 1, 0x808080);
    b->SetGlyph(glyph);
    b->SetNumGlyphs(2);
    GetForm().SetColor(ui::colors::Silver);
    // One image is 4 pixels wide, not 8, and is centred with whole-number division: gx = 17 / 2 =
    // 8 and gy = 8 / 2 = 4. The coloured pixel at (1, 1) of the image is thus expected at (9, 5).
    int gx = (21 - 4) / 2, gy = (12 - 4) / 2;
    EXPECT_EQ(PixelAt(gx + 1, gy + 1), 0xFF0000u);
    EXPECT_EQ(PixelAt(gx, gy), 0xC0C0C0u); // the key colour lets the face show
    b->SetEnabled(false);
    EXPECT_EQ(b->ShownGlyph(), 1);
    EXPECT_EQ(PixelAt(gx + 1, gy + 1), 0x808080u);
    // A count of 5 is refused and the earlier 2 stays.
    b->SetNumGlyphs(5);
    EXPECT_EQ(b->NumGlyphs(), 2);
}

TEST_F(Widgets, LabelsSizeToTheirTextOrKeepAFixedSizeAndAlign) {
    auto* label = new ui::Label(&GetForm());
    label->SetParent(&GetForm());
    label->SetLeft(40);
    label->SetCaption("Len");
    ui::Font f = label->GetFont();
    f.height = 9;
    // The font changes after the caption is set, so the label has to measure itself again here and
    // not only when its text changes.
    label->SetFont(f);
    EXPECT_EQ(label->Width(), 15); // three characters of 5 pixels
    EXPECT_EQ(label->Height(), 9);
    auto* right = new ui::Label(&GetForm());
    right->SetParent(&GetForm());
    // With AutoSize off the caption no longer sets the size: "KHz" needs 18 pixels, yet the width
    // stays 39.
    right->SetAutoSize(false);
    right->SetBounds(98, 6, 39, 15);
    right->SetAlignment(ui::TextAlignment::Right);
    right->SetCaption("KHz");
    for (const auto& t : Windows().Texts(GetForm())) {
        if (t.text == "KHz") {
            // The text ends at the label's right edge, 98 + 39 = 137, so it starts at 119.
            // Recorded positions are in the form's coordinates, not the label's.
            EXPECT_EQ(t.x, 98 + 39 - 18); // three characters of 6 pixels
        }
    }
    EXPECT_EQ(right->Width(), 39);
}

TEST_F(Widgets, AShadowLabelDrawsItsShadowUpAndLeftFirst) {
    auto* label = new ui::ShadowLabel(&GetForm());
    label->SetParent(&GetForm());
    label->SetAutoSize(false);
    label->SetBounds(8, 88, 129, 13);
    label->SetAlignment(ui::TextAlignment::Center);
    label->SetCaption("Quavel");
    label->SetShadowColor(ui::colors::White);
    std::vector<ui::RasterCanvas::TextRecord> texts;
    for (const auto& t : Windows().Texts(GetForm()))
        if (t.text == "Quavel") texts.push_back(t);
    // One caption is drawn twice. The records are in drawing order, so texts[0] is the shadow and
    // texts[1] the text that covers it. The assertion ends the test before an index could go past
    // the end.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.color, ui::colors::White);
    EXPECT_EQ(texts[1].x - texts[0].x, 1);
    EXPECT_EQ(texts[1].y - texts[0].y, 1);
    EXPECT_EQ(texts[1].font.color, label->GetFont().color);
}

TEST_F(Widgets, PanelsDrawTheirBevels) {
    auto* panel = new ui::Panel(&GetForm());
    panel->SetParent(&GetForm());
    panel->SetBounds(0, 0, 50, 30);
    // Only the inner bevel is set; the outer one is raised by default. On a 50 x 30 panel the
    // outer ring runs from (0, 0), light, to (49, 29), dark. The inner ring lies one pixel further
    // in, from (1, 1) to (48, 28), with the two colours swapped.
    panel->SetBevelInner(ui::BevelCut::Lowered);
    ui::Pixel light = ui::DefaultSystemColor(ui::SystemColor::ButtonHighlight);
    ui::Pixel dark = ui::DefaultSystemColor(ui::SystemColor::ButtonShadow);
    EXPECT_EQ(PixelAt(0, 0), light);
    EXPECT_EQ(PixelAt(49, 29), dark);
    EXPECT_EQ(PixelAt(1, 1), dark);
    EXPECT_EQ(PixelAt(48, 28), light);
    EXPECT_EQ(PixelAt(20, 15), ui::DefaultSystemColor(ui::SystemColor::ButtonFace));
}

TEST_F(Widgets, APictureDrawsItsBitmapAndHidesWithVisible) {
    auto* picture = new ui::Picture(&GetForm());
    picture->SetParent(&GetForm());
    picture->SetBounds(10, 4, 31, 17);
    // The bitmap is smaller than the control and is neither stretched nor centred. It covers x
    // from 10 to 18, so (19, 4) is the first column where the black form shows.
    picture->SetPicture(ui::Bitmap(9, 13, 0x00FF00));
    GetForm().SetColor(ui::colors::Black);
    EXPECT_EQ(PixelAt(10, 4), 0x00FF00u);
    EXPECT_EQ(PixelAt(19, 4), 0u);
    picture->Hide();
    EXPECT_EQ(PixelAt(10, 4), 0u);
}

TEST_F(Widgets, ComboBoxChangeFiresForTheUsersEditsOnly) {
    auto* combo = new ui::ComboBox(&GetForm());
    combo->SetParent(&GetForm());
    combo->SetBounds(8, 44, 193, 21);
    int changes = 0;
    combo->OnChange = [&](ui::Component&) { ++changes; };
    combo->SetItems({"a.mp3", "b.mp3"});
    combo->SetItemIndex(1);
    // New items, a new index and a new text set by code all leave the change count at 0.
    combo->SetText("typed by code");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(combo->Text(), "typed by code");
    combo->SetFocus();
    // Code sets all but the last character, so the one typed key completes "a.mp3". The index then
    // follows the text and becomes 0, though nobody picked the item from the list.
    combo->SetText("a.mp");
    Input().Type("3");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->ItemIndex(), 0);
    // The letter takes two bytes in UTF-8 but has to arrive as one character and count as one
    // change.
    Input().Type("ё");
    EXPECT_EQ(combo->Text(), "a.mp3ё");
    combo->WindowItemChosen(1);
    // The three changes are the typed "3", the typed letter and the item chosen from the list.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combo->Text(), "b.mp3");
    // Index 7 is past the two items, so the call is ignored and the selection stays at 1.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), 1);
}

// Gives each test a small folder tree on disk and puts the current folder back afterwards, since
// the tests and the lists themselves change it.
class FolderComponents : public Widgets {
protected:
    FolderComponents() {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        root = std::filesystem::temp_directory_path() /
               ("quavel_folders_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Sub b");
        std::filesystem::create_directories(root / "a sub");
        // The mixed case of "b.MP3" and "A.mp3" shows that neither the mask nor the sorting looks
        // at case. "d.txt" and "e.m3u" are there to be left out by the masks.
        for (const char* name : {"b.MP3", "A.mp3", "c.wav", "d.txt", "e.m3u"})
            std::ofstream(root / name) << "x";
        std::ofstream(root / "Sub b" / "z.mp3") << "x";
        saved = sys::CurrentFolder();
    }
    ~FolderComponents() override {
        // The current folder moves out of the tree before the tree is deleted, as Windows doesn't
        // remove a folder that is some process's current one. The form and its lists are still
        // alive here, because the base classes are destroyed later.
        sys::SetCurrentFolder(saved);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::string saved;
};

TEST_F(FolderComponents, TheFileListShowsMatchingFilesByNameAndSetsTheCurrentFolder) {
    sys::SetCurrentFolder(root.string());
    auto* files = new ui::FileListBox(&GetForm());
    files->SetParent(&GetForm());
    // A list that was given no folder starts in the current one.
    EXPECT_EQ(files->Directory(), root.string());
    files->SetMask("*.wav;*.mp2;*.mp3;*.l2;*.l3;*.atx");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"A.mp3", "b.MP3", "c.wav"}));
    // Moves the current folder away first, so that the last check can only pass if SetDirectory
    // itself sets it.
    sys::SetCurrentFolder(saved);
    files->SetDirectory((root / "Sub b").string());
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"z.mp3"}));
    EXPECT_EQ(sys::CurrentFolder(), (root / "Sub b").string());
}

TEST_F(FolderComponents, TheFolderListDrivesTheFileList) {
    auto* files = new ui::FileListBox(&GetForm());
    files->SetParent(&GetForm());
    files->SetMask("*.mp3");
    auto* folders = new ui::DirectoryListBox(&GetForm());
    folders->SetParent(&GetForm());
    folders->SetFileList(files);
    // The file list is never given this folder directly; it gets it through the link made by
    // SetFileList.
    folders->SetDirectory(root.string());
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"A.mp3", "b.MP3"}));
    const std::vector<std::string>& rows = folders->Items();
    ASSERT_GE(rows.size(), 3u);
    // The rows of the path come first and the subfolders follow, sorted without regard to case, so
    // "a sub" stands before "Sub b".
    EXPECT_EQ(rows[rows.size() - 2], "a sub");
    EXPECT_EQ(rows.back(), "Sub b");
    // The last row of the path is the open folder itself, and it is the selected one.
    EXPECT_EQ(folders->ItemIndex(), folders->PathRows() - 1);
    // Rows are 13 pixels high, so the last row starts at (count - 1) * 13 and the click lands 3
    // pixels below that. With 5 rows, for example, y is 55.
    Input().DoubleClick(At(*folders, 5, (static_cast<int>(rows.size()) - 1) * 13 + 3));
    EXPECT_EQ(folders->Directory(), (root / "Sub b").string());
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"z.mp3"}));
    // A row of the path opens that folder.
    folders->SetItemIndex(folders->PathRows() - 2);
    folders->SetFocus();
    Input().Key(ui::keys::Return);
    EXPECT_EQ(folders->Directory(), root.string());
}

TEST_F(FolderComponents, TheDriveBoxShowsDrivesInUpperCaseAndSetsTheFolderListsDrive) {
    Env().Services().HostFiles().SetDrives({"a:", "c:", "d:"});
    // A drive that can be read: one with a folder behind it.
    ASSERT_TRUE(Env().Services().HostFiles().MapDrive("d:", root.string()));
    auto* drives = new ui::DriveComboBox(&GetForm());
    drives->SetParent(&GetForm());
    EXPECT_EQ(drives->Items(), (std::vector<std::string>{"A:", "C:", "D:"}));
    auto* folders = new ui::DirectoryListBox(&GetForm());
    folders->SetParent(&GetForm());
    drives->SetDirList(folders);
    // Stands for the user's choice of the third row, "D:". The drive itself is kept in lower case,
    // and the linked folder list opens its root.
    drives->WindowItemChosen(2);
    EXPECT_EQ(drives->Drive(), "d:");
    EXPECT_EQ(folders->Directory(), "d:\\");
    EXPECT_EQ(folders->Items().front(), "D:\\");
    // The drives were set in the environment, not in the form, so they don't go away with the
    // fixture.
    Env().Services().HostFiles().SetDrives({});
}

TEST(FileDialogs, TheRequestCarriesTheSettingsAndTheAnswerSetsNameAndFolder) {
    ui::HeadlessEnvironment& env = HeadlessOnly();
    std::string saved = sys::CurrentFolder();
    std::filesystem::path folder = std::filesystem::temp_directory_path();
    ui::SaveDialog dialog(nullptr);
    dialog.SetDefaultExt("m3u");
    dialog.SetFilter("Playlist Files (*.m3u)|*.m3u");
    dialog.SetOptions(static_cast<std::uint32_t>(ui::FileDialogOption::OverwritePrompt) |
                      static_cast<std::uint32_t>(ui::FileDialogOption::HideReadOnly));
    // The answer has to be queued before Execute, which takes it in place of a user's choice.
    env.Backend().Windows().ScriptFileDialogAnswer(
        ui::FileDialogAnswer{(folder / "list").string(), 1});
    ASSERT_TRUE(dialog.Execute());
    // The answer had no extension, so the default one is added: "list" becomes "list.m3u".
    // Accepting the file also makes its folder the current one.
    EXPECT_EQ(dialog.FileName(), (folder / "list.m3u").string());
    EXPECT_EQ(sys::CurrentFolder(), folder.string());
    const ui::FileDialogRequest& request = env.Backend().Windows().FileDialogs().back();
    EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
    EXPECT_TRUE(request.Has(ui::FileDialogOption::OverwritePrompt));
    EXPECT_FALSE(request.Has(ui::FileDialogOption::FileMustExist));
    EXPECT_EQ(request.defaultExtension, "m3u");
    // Cancelled: nothing changes, and the next showing starts from the last name.
    env.Backend().Windows().ScriptFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(env.Backend().Windows().FileDialogs().back().fileName, dialog.FileName());
    ui::OpenDialog open(nullptr);
    open.SetDefaultExt("*.mp3");
    // The answer already ends in ".l3", so the default extension is not added to it.
    env.Backend().Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{"/x/song.l3", 1});
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), "/x/song.l3");
    sys::SetCurrentFolder(saved);
}

TEST(Menus, ItemsClickAndTheFormHearsOfChanges) {
    HeadlessOnly();
    ui::Form form(nullptr);
    auto* menu = new ui::MainMenu(&form);
    auto* file = new ui::MenuItem(&form);
    file->SetCaption("&Файл");
    menu->Items().Add(*file);
    auto* exit = new ui::MenuItem(&form);
    exit->SetCaption("&Выход");
    file->Add(*exit);
    int clicks = 0;
    exit->OnClick = [&](ui::Component&) { ++clicks; };
    form.SetBorderStyle(ui::FormBorderStyle::Single);
    form.SetClientHeight(184);
    form.SetMenu(menu);
    // The menu bar takes nothing from the client area: the height set before the menu was attached
    // is still 184.
    EXPECT_EQ(form.ClientHeight(), 184);
    EXPECT_EQ(ui::MenuItem::FindByCommand(exit->Command()), exit);
    ui::MenuItem::FindByCommand(exit->Command())->Click();
    exit->SetEnabled(false);
    // A disabled item ignores Click even when code calls it, so the count stays at the one click
    // made through the command number.
    exit->Click();
    EXPECT_EQ(clicks, 1);
    delete menu;
    // The form must drop its pointer when the menu is deleted first, or it would be left with a
    // dangling one.
    EXPECT_EQ(form.Menu(), nullptr);
}

} // namespace
} // namespace test
