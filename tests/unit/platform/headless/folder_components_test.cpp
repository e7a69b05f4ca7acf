// The folder components on the headless backend: the file list's pictures
// by file type, and the current folder that each drive keeps as the drive
// box and the folder list move between drives.
#include "controls_fixture.h"

#include "sys/files.h"
#include "test_platform.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_list_box.h"
#include "ui/file_type_pictures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

namespace fs = std::filesystem;
using ui::FileType;

// Gives an empty folder of its own to each name and process, so that test runs side by side do not
// disturb each other. What an earlier process with the same id left behind is removed first;
// remove_all accepts a path that does not exist.
fs::path ScratchFolder(const std::string& name) {
    fs::path root =
        fs::temp_directory_path() / ("quavel_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

// Makes a file of one byte, or cuts an existing one down to it. The stream is a temporary, so the
// file is written and closed when the statement ends. The folder must exist already.
void Touch(const fs::path& file) {
    std::ofstream(file) << "x";
}

// ---------------------------------------------------------------- pictures

TEST(FileTypes, TheExtensionDecidesLetterCaseIgnored) {
    struct Case {
        const char* name;
        FileType type;
    };
    // Only what follows the last dot of the file's own name counts. So "song.mp3.txt" is a
    // document, ".mp3" is audio though nothing stands before the dot, and "mp3" without a dot is a
    // document. In "dir.mp3\\file" the dot belongs to the folder and is ignored.
    const Case cases[] = {
        {"a.mp3", FileType::Audio},
        {"B.WAV", FileType::Audio},
        {"c.Mp2", FileType::Audio},
        {"d.l2", FileType::Audio},
        {"e.L3", FileType::Audio},
        {"f.atx", FileType::Audio},
        {".mp3", FileType::Audio},
        {"setup.exe", FileType::Program},
        {"X.COM", FileType::Program},
        {"run.bat", FileType::Program},
        {"notes.txt", FileType::Document},
        {"list.m3u", FileType::Document},
        {"mp3", FileType::Document},
        {"song.mp3.txt", FileType::Document},
        {"a.", FileType::Document},
        {"", FileType::Document},
        {"dir.mp3\\file", FileType::Document},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FileTypeOf(c.name), c.type) << c.name;
}

TEST(FileTypes, EachTypeHasItsOwnSmallPictureWithATransparentBackground) {
    const FileType types[] = {FileType::Audio, FileType::Program, FileType::Document};
    for (FileType type : types) {
        const ui::Icon& picture = ui::FileTypePicture(type);
        ASSERT_FALSE(picture.Empty());
        EXPECT_LE(picture.Width(), ui::FileListBox::kPictureWidth);
        EXPECT_LE(picture.Height(), 16);
        int transparent = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                transparent += picture.Transparent(x, y) ? 1 : 0;
        // Strictly between none and all: the picture must have some background showing through and
        // also something drawn.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, picture.Width() * picture.Height());
    }
    // Three comparisons cover every pair of the three types, so no two can share an image.
    EXPECT_NE(ui::FileTypePicture(FileType::Audio).Image(),
              ui::FileTypePicture(FileType::Document).Image());
    EXPECT_NE(ui::FileTypePicture(FileType::Program).Image(),
              ui::FileTypePicture(FileType::Document).Image());
    EXPECT_NE(ui::FileTypePicture(FileType::Audio).Image(),
              ui::FileTypePicture(FileType::Program).Image());
}

// A file list on the form showing a scratch folder with one file of each type, in the order audio,
// program, document. Lime as the list's colour gives the pixel checks a known background.
// ControlsFixture is a base class, so its form is ready when the constructor puts the list on it.
class FilePictures : public ::testing::Test, public ControlsFixture {
protected:
    FilePictures() : folder(ScratchFolder("pictures")), saved(sys::CurrentFolder()) {
        for (const char* name : {"a.mp3", "b.exe", "c.txt"})
            Touch(folder / name);
        files = new ui::FileListBox(&GetForm());
        files->SetParent(&GetForm());
        files->SetBounds(10, 20, 150, 100);
        files->SetColor(ui::colors::Lime);
        files->SetMultiSelect(true);
        files->SetDirectory(folder.string());
    }
    // The current folder is put back before the scratch folder is removed, so that the process is
    // not left standing in a folder that is gone.
    ~FilePictures() override {
        sys::SetCurrentFolder(saved);
        fs::remove_all(folder);
    }

    // Form coordinates of a point in the list's client area.
    int FormX(int x) const { return 10 + 2 + x; }
    // 20 is the list's top as set in the constructor and 2 the edge around its client area, so row
    // 35 of the client area is row 57 of the form. Changed bounds must be changed here as well.
    int FormY(int y) const { return 20 + 2 + y; }

    // The pixels at (x, y) of the client area are the picture's rows from
    // `first` on where it is opaque and `background` where it is not.
    void ExpectPicture(const ui::Bitmap& pixels, int x, int y, const ui::Icon& picture,
                       ui::Pixel background, int first, int rows) {
        // Wrong pixels are counted and checked once, so a misplaced picture gives one message
        // rather than hundreds.
        int wrong = 0;
        for (int py = 0; py < rows; ++py)
            for (int px = 0; px < picture.Width(); ++px) {
                // `first` shifts only the row read from the picture, not the row on the form. With
                // first = 3 the top row at y is compared with row 3 of the picture.
                ui::Pixel expected = picture.Transparent(px, first + py)
                                         ? background
                                         : picture.Image().At(px, first + py);
                wrong += pixels.At(FormX(x + px), FormY(y + py)) != expected ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << "at " << x << "," << y;
    }
    // Finds the first text drawn on the form that matches exactly, or null if there is none. The
    // tests look a text up again after each Render instead of keeping the pointer.
    const ui::RasterCanvas::TextRecord* TextOf(const std::string& text) {
        for (const auto& t : Windows().Texts(GetForm()))
            if (t.text == text) return &t;
        return nullptr;
    }

    fs::path folder;
    std::string saved;
    ui::FileListBox* files;
};

TEST_F(FilePictures, EachRowShowsItsTypesPictureCentredBeforeTheName) {
    files->SetItemHeight(20);
    files->SetShowGlyphs(true);
    // Row 1 is selected so that one render shows both backgrounds: the highlight behind b.exe and
    // lime behind the other two.
    files->SetSelected(1, true);
    ASSERT_EQ(files->Items(), (std::vector<std::string>{"a.mp3", "b.exe", "c.txt"}));
    const ui::Bitmap& pixels = Windows().Render(GetForm());
    ui::Pixel lime = ui::colors::Lime.ToPixel();
    ui::Pixel highlight = ui::Color::System(ui::SystemColor::Highlight).ToPixel();
    const FileType types[] = {FileType::Audio, FileType::Program, FileType::Document};
    for (int row = 0; row < 3; ++row) {
        const ui::Icon& picture = ui::FileTypePicture(types[row]);
        ui::Pixel background = row == 1 ? highlight : lime;
        // A picture 16 high in row 1 starts at 20 + (20 - 16) / 2 = 22. Pictures are at most 16
        // high, so a row of 20 leaves at least two pixel rows free above and below, and the checks
        // of the row's first and last pixel rows cannot hit the picture.
        int top = row * 20 + (20 - picture.Height()) / 2;
        ExpectPicture(pixels, 2, top, picture, background, 0, picture.Height());
        // Above and below the picture the row's own colour.
        EXPECT_EQ(pixels.At(FormX(8), FormY(row * 20)), background);
        EXPECT_EQ(pixels.At(FormX(8), FormY(row * 20 + 19)), background);
    }
    // The name follows the picture, vertically centred; a selected row's
    // text keeps the selection's colours.
    const auto* exe = TextOf("b.exe");
    ASSERT_NE(exe, nullptr);
    int textHeight = exe->font.height;
    // The name starts after the full picture width with 2 pixels on either side of it, even if a
    // picture is narrower, so that all names line up.
    EXPECT_EQ(exe->x, FormX(2 + ui::FileListBox::kPictureWidth + 2));
    EXPECT_EQ(exe->y, FormY(20 + (20 - textHeight) / 2));
    EXPECT_EQ(exe->font.color, ui::Color::System(ui::SystemColor::HighlightText));
    EXPECT_EQ(exe->background, ui::Color::System(ui::SystemColor::Highlight));
    const auto* mp3 = TextOf("a.mp3");
    ASSERT_NE(mp3, nullptr);
    EXPECT_EQ(mp3->background, ui::colors::Lime);
}

TEST_F(FilePictures, ARowLowerThanThePictureShowsItsMiddleAndNothingSpillsOver) {
    files->SetItemHeight(10);
    files->SetShowGlyphs(true);
    const ui::Bitmap& pixels = Windows().Render(GetForm());
    ui::Pixel lime = ui::colors::Lime.ToPixel();
    const ui::Icon& audio = ui::FileTypePicture(FileType::Audio);
    const ui::Icon& program = ui::FileTypePicture(FileType::Program);
    // The rows cut off at the top. For a picture 16 high this is 3, so rows 3 to 12 show. The
    // pictures must be at least 10 high, or the first row would be negative.
    int cut = (audio.Height() - 10) / 2;
    // Row 1's program picture must not reach into row 0's audio picture.
    ExpectPicture(pixels, 2, 0, audio, lime, cut, 10);
    ExpectPicture(pixels, 2, 10, program, lime, (program.Height() - 10) / 2, 10);
}

TEST_F(FilePictures, WithoutShowGlyphsTheRowsAreNamesOnly) {
    files->SetItemHeight(16);
    Windows().Render(GetForm());
    const auto* plain = TextOf("a.mp3");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->x, FormX(2));
    // The same list is switched on and off again between renders, so the layout must follow the
    // setting each time and not only the first time.
    files->SetShowGlyphs(true);
    Windows().Render(GetForm());
    EXPECT_EQ(TextOf("a.mp3")->x, FormX(2 + ui::FileListBox::kPictureWidth + 2));
    // Switched off again, the pictures go and the names move back.
    files->SetShowGlyphs(false);
    const ui::Bitmap& pixels = Windows().Render(GetForm());
    EXPECT_EQ(TextOf("a.mp3")->x, FormX(2));
    ui::Pixel lime = ui::colors::Lime.ToPixel();
    // With rows 16 high, client row 35 lies in the third one (32 to 47), so this strip crosses the
    // place of the picture of c.txt.
    for (int x = 0; x < ui::FileListBox::kPictureWidth; ++x)
        EXPECT_EQ(pixels.At(FormX(2 + x), FormY(35)), lime) << x;
}

// ---------------------------------------------------------------- drives

// Drives c: and d: of the headless machine mapped onto scratch folders:
// c:\music (a.mp3) and d:\talk (t.mp3), d:\other.
class Drives : public ::testing::Test, public ControlsFixture {
protected:
    Drives() : root(ScratchFolder("drives")), saved(sys::CurrentFolder()) {
        fs::create_directories(root / "c" / "music");
        fs::create_directories(root / "d" / "talk");
        fs::create_directories(root / "d" / "other");
        Touch(root / "c" / "music" / "a.mp3");
        Touch(root / "d" / "talk" / "t.mp3");
        // The folders are made first because MapDrive refuses a folder that does not exist. The
        // letter case of the drive does not matter: "D:" is listed as "d:".
        EXPECT_TRUE(Host().MapDrive("c:", (root / "c").string()));
        EXPECT_TRUE(Host().MapDrive("D:", (root / "d").string()));
    }
    // The order matters: first the process leaves the mapped folders, then the empty list drops
    // the drives with their mappings, and only then are the folders behind them deleted.
    ~Drives() override {
        sys::SetCurrentFolder(saved);
        Host().SetDrives({});
        fs::remove_all(root);
    }
    sys::HeadlessFiles& Host() { return Env().Services().HostFiles(); }

    // A folder list driving a file list of mp3 files, and a drive box
    // driving the folder list, made while the current folder is `start`.
    void MakeComponents(const std::string& start) {
        // The current folder is set before the components are made, as they start from it. They
        // are then linked in a chain: a choice in the drive box moves the folder list, which in
        // turn moves the file list.
        ASSERT_TRUE(sys::SetCurrentFolder(start));
        files = new ui::FileListBox(&GetForm());
        files->SetParent(&GetForm());
        files->SetMask("*.mp3");
        folders = new ui::DirectoryListBox(&GetForm());
        folders->SetParent(&GetForm());
        folders->SetFileList(files);
        drives = new ui::DriveComboBox(&GetForm());
        drives->SetParent(&GetForm());
        drives->SetDirList(folders);
    }
    // Picks a drive by handing its row to the drive box, so with the items "C:" and "D:", "D:" is
    // row 1. The text must match the item exactly, in upper case; "d:" would not be found.
    void Choose(const std::string& drive) {
        auto at = std::find(drives->Items().begin(), drives->Items().end(), drive);
        ASSERT_NE(at, drives->Items().end()) << drive;
        drives->WindowItemChosen(static_cast<int>(at - drives->Items().begin()));
    }

    fs::path root;
    std::string saved;
    ui::FileListBox* files = nullptr;
    ui::DirectoryListBox* folders = nullptr;
    ui::DriveComboBox* drives = nullptr;
};

TEST_F(Drives, AMappedDriveReadsAsDrivePathsAndKeepsItsCurrentFolder) {
    EXPECT_EQ(Host().Drives(), (std::vector<std::string>{"c:", "d:"}));
    ASSERT_TRUE(sys::SetCurrentFolder("c:\\music"));
    EXPECT_EQ(sys::CurrentFolder(), "c:\\music");
    // The process's real current folder moves as well. The expected path is made canonical because
    // the temporary folder may be reached through a symbolic link, which current_path shows
    // resolved.
    EXPECT_EQ(fs::current_path(), fs::canonical(root / "c" / "music"));
    EXPECT_TRUE(sys::FileExists("c:\\music\\a.mp3"));
    EXPECT_TRUE(sys::FolderExists("D:\\talk"));
    ASSERT_TRUE(sys::SetCurrentFolder("d:\\"));
    EXPECT_EQ(sys::CurrentFolder(), "d:\\");
    // Moving to d: leaves the folder of c: as it was; each drive remembers its own.
    EXPECT_EQ(sys::DriveFolder("c:"), "c:\\music");
    EXPECT_EQ(sys::DriveFolder("D:"), "d:\\");
    ASSERT_TRUE(sys::SetCurrentFolder("d:\\talk"));
    EXPECT_EQ(sys::DriveFolder("d:"), "d:\\talk");
    EXPECT_EQ(sys::DriveFolder("c:"), "c:\\music");
    // A change that fails leaves everything as it was: the current folder stays on d:, and c:
    // keeps its last good folder.
    EXPECT_FALSE(sys::SetCurrentFolder("c:\\gone"));
    EXPECT_EQ(sys::CurrentFolder(), "d:\\talk");
    EXPECT_EQ(sys::DriveFolder("c:"), "c:\\music");
    EXPECT_EQ(sys::DriveFolder("e:"), "e:\\") << "a drive never visited is at its root";
}

TEST_F(Drives, BadDrivesAndBadMappingsAreRefused) {
    // A drive is exactly one letter and a colon. Anything shorter, longer or with a digit gives an
    // empty string, whereas a well-formed drive never visited gives its root.
    for (const char* bad : {"", "c", "cc", "1:", ":", "c:\\", "c:x"})
        EXPECT_EQ(sys::DriveFolder(bad), "") << bad;
    // Refused in turn for a missing folder, a missing colon and a digit as the letter. None of
    // them may leave a new drive in the list.
    EXPECT_FALSE(Host().MapDrive("e:", (root / "missing").string()));
    EXPECT_FALSE(Host().MapDrive("e", (root / "c").string()));
    EXPECT_FALSE(Host().MapDrive("1:", (root / "c").string()));
    EXPECT_EQ(Host().Drives(), (std::vector<std::string>{"c:", "d:"}));
}

TEST_F(Drives, NamingTheDrivesAgainDropsTheMappingsAndFoldersOfTheOthers) {
    ASSERT_TRUE(sys::SetCurrentFolder("c:\\music"));
    ASSERT_TRUE(sys::SetCurrentFolder("d:\\talk"));
    // Both drives now have a remembered folder and neither holds the current one, so the checks
    // below see only what is remembered.
    ASSERT_TRUE(sys::SetCurrentFolder(saved));
    // d: is named again and keeps both its mapping and its folder. c: is not named and loses both,
    // so its folder reads as the root.
    Host().SetDrives({"d:"});
    EXPECT_FALSE(sys::FolderExists("c:\\music"));
    EXPECT_EQ(sys::DriveFolder("c:"), "c:\\");
    EXPECT_TRUE(sys::FolderExists("d:\\talk"));
    EXPECT_EQ(sys::DriveFolder("d:"), "d:\\talk");
}

TEST_F(Drives, ADriveThatCannotBeReadIsReportedAndLeftAgain) {
    Host().SetDrives({"c:", "d:", "e:"});
    ASSERT_TRUE(Host().MapDrive("c:", (root / "c").string()));
    ASSERT_TRUE(Host().MapDrive("d:", (root / "d").string()));
    MakeComponents("c:\\music");
    int changes = 0;
    drives->OnChange = [&](ui::Component&) { ++changes; };
    // Earlier messages are cleared so that the count of one below belongs to this choice alone.
    Env().Backend().ClearMessageBoxes();
    Choose("E:"); // named, but with nothing behind it
    ASSERT_EQ(Env().Backend().MessageBoxes().size(), 1u);
    EXPECT_EQ(Env().Backend().MessageBoxes()[0].text, "Не могу прочитать диск E:.");
    // The choice is undone in the whole chain: drive box, folder list, file list and current
    // folder all stay on c:. OnChange is not called for it, only for the later choice of D:.
    // Drive() gives the lower-case name and Text() the upper-case one.
    EXPECT_EQ(drives->Drive(), "c:");
    EXPECT_EQ(drives->Text(), "C:");
    EXPECT_EQ(folders->Directory(), "c:\\music");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(sys::CurrentFolder(), "c:\\music");
    EXPECT_EQ(changes, 0);
    Choose("D:");
    EXPECT_EQ(folders->Directory(), "d:\\");
    EXPECT_EQ(changes, 1);
}

TEST_F(Drives, SwitchingDrivesAndBackReturnsToEachDrivesFolder) {
    MakeComponents("c:\\music");
    EXPECT_EQ(drives->Items(), (std::vector<std::string>{"C:", "D:"}));
    EXPECT_EQ(drives->Drive(), "c:");
    EXPECT_EQ(folders->Directory(), "c:\\music");
    Choose("D:");
    EXPECT_EQ(folders->Directory(), "d:\\") << "the first time, the root";
    // This makes d:\talk the folder to come back to. The file list follows at once, showing t.mp3.
    folders->SetDirectory("d:\\talk");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"t.mp3"}));
    Choose("C:");
    EXPECT_EQ(folders->Directory(), "c:\\music");
    EXPECT_EQ(files->Directory(), "c:\\music");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"a.mp3"}));
    EXPECT_EQ(sys::CurrentFolder(), "c:\\music");
    Choose("D:");
    EXPECT_EQ(folders->Directory(), "d:\\talk");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"t.mp3"}));
    // Choosing the drive it is on leaves the folder alone.
    Choose("D:");
    EXPECT_EQ(folders->Directory(), "d:\\talk");
}

TEST_F(Drives, ARememberedFolderThatIsGoneFallsBackToTheRoot) {
    MakeComponents("c:\\music");
    Choose("D:");
    folders->SetDirectory("d:\\talk");
    Choose("C:");
    // The folder is removed while c: is current, so d:\talk is only remembered and its loss shows
    // when the drive is chosen again.
    fs::remove_all(root / "d" / "talk");
    Choose("D:");
    EXPECT_EQ(folders->Directory(), "d:\\");
    // The list has the root itself first and then its subfolders, where only "other" is left.
    EXPECT_EQ(folders->Items(), (std::vector<std::string>{"D:\\", "other"}));
}

TEST_F(Drives, ANewFolderListStartsOnADriveAtTheFolderTheSystemKeepsForIt) {
    // As when the editor is opened again: its folders were made current.
    MakeComponents("c:\\music");
    Choose("D:");
    folders->SetDirectory("d:\\talk");
    Choose("C:");
    // Deleted from the driving end of the chain, so that none is left linked to a component
    // already gone. After this the visited folders are known only to the system.
    delete drives;
    delete folders;
    delete files;
    auto* list = new ui::DirectoryListBox(&GetForm());
    list->SetParent(&GetForm());
    EXPECT_EQ(list->Directory(), "c:\\music");
    // The new list has never shown d:, so it can take d:\talk only from the folder the system
    // keeps for the drive.
    list->SetDrive("D:");
    EXPECT_EQ(list->Directory(), "d:\\talk");
}

TEST_F(Drives, AFolderListWithoutAFileListRemembersWhatItShowed) {
    ASSERT_TRUE(sys::SetCurrentFolder("c:\\music"));
    auto* list = new ui::DirectoryListBox(&GetForm());
    list->SetParent(&GetForm());
    list->SetDirectory("c:\\");
    EXPECT_EQ(sys::CurrentFolder(), "c:\\music") << "the folder list alone changes no folder";
    list->SetDrive("d:");
    EXPECT_EQ(list->Directory(), "d:\\");
    // The list returns to c:\, which it showed last, and not to c:\music, which the system keeps
    // for the drive. Its own memory goes first.
    list->SetDrive("c:");
    EXPECT_EQ(list->Directory(), "c:\\");
    // Bad drives and the drive it is on change nothing.
    for (const char* same : {"", "d", "1:", "c:", "C:"}) {
        list->SetDrive(same);
        EXPECT_EQ(list->Directory(), "c:\\") << same;
    }
}

} // namespace
} // namespace test
