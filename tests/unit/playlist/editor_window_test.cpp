// The editor window: its design, creation, showing with and without a
// hand-off file, the caption, and the question when it closes.
#include "editor_fixture.h"

#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_dialog.h"
#include "ui/file_list_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/screen.h"
#include "ui/timer.h"

#include "headless/headless_files.h"
#include "sys/files.h"

#include <algorithm>

namespace test {
namespace {

TEST_F(EditorTest, TheDesignPlacesEveryComponent) {
    TPlaylistEditor& e = Make();
    EXPECT_EQ(e.BaseCaption(), "Playlist Editor");
    EXPECT_EQ(e.ClientWidth(), 503);
    EXPECT_EQ(e.ClientHeight(), 184);
    EXPECT_EQ(e.BorderStyle(), ui::FormBorderStyle::ToolWindow);
    EXPECT_EQ(e.BorderIcons(), static_cast<std::uint32_t>(ui::BorderIcon::SystemMenu));
    EXPECT_EQ(e.Position(), ui::FormPosition::ScreenCenter);
    EXPECT_EQ(e.GetFont().name, "MS Sans Serif");
    EXPECT_EQ(e.GetFont().height, 11);
    EXPECT_EQ(e.GetFont().color, ui::colors::Black);
    EXPECT_EQ(e.Menu(), e.MainMenu1);
    ui::CreateParams params;
    // The styles are asked of the form directly, as they would be for creating its window, so the
    // border style is checked in what it leads to and not just as a property.
    e.CreateParams(params);
    EXPECT_FALSE(params.Has(ui::WindowStyle::SizeBorder));
    EXPECT_TRUE(params.Has(ui::WindowStyle::ToolWindow));

    // The bounds are left, top, width and height. Both lists are 132 high, which holds eight whole
    // rows of 16 (128), the number that the scrolling after Add depends on.
    const struct {
        ui::Control* control;
        ui::Rect bounds;
    } placed[] = {
        {e.Bevel1, ui::Rect::FromSize(0, 0, 503, 1)},
        {e.PlayListBox, ui::Rect::FromSize(16, 24, 137, 132)},
        {e.AddButton, ui::Rect::FromSize(166, 32, 25, 20)},
        {e.RemoveButton, ui::Rect::FromSize(166, 64, 25, 20)},
        {e.ClearButton, ui::Rect::FromSize(166, 96, 25, 20)},
        {e.RandomizeButton, ui::Rect::FromSize(166, 128, 25, 20)},
        {e.FileListBox, ui::Rect::FromSize(200, 24, 136, 132)},
        {e.DirectoryListBox1, ui::Rect::FromSize(343, 24, 150, 94)},
        {e.DriveComboBox1, ui::Rect::FromSize(343, 132, 150, 19)},
        {e.InfoLabel, ui::Rect::FromSize(16, 164, 317, 13)},
        {e.OKButton, ui::Rect::FromSize(361, 157, 48, 20)},
        {e.CancelButton, ui::Rect::FromSize(431, 157, 50, 20)},
    };
    for (const auto& p : placed)
        EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();

    // A control aligned to the top takes the width of its parent, which is why the line's bounds
    // above are 503 wide, like the client area.
    EXPECT_EQ(e.Bevel1->GetAlign(), ui::Align::Top);
    EXPECT_EQ(e.Bevel1->Shape(), ui::BevelShape::TopLine);
    // The two captions size themselves to their text from where they are placed.
    EXPECT_EQ(e.Label5->Left(), 14);
    EXPECT_EQ(e.Label5->Top(), 3);
    EXPECT_EQ(e.Label6->Left(), 214);
    EXPECT_EQ(e.Label6->Top(), 3);
    // The & marks the letter that works with Alt. A label can't take the focus itself, so it
    // passes it on to its FocusControl, here the list below it.
    EXPECT_EQ(e.Label5->Caption(), "&Плэйлист:");
    EXPECT_EQ(e.Label5->FocusControl(), e.PlayListBox);
    EXPECT_EQ(e.Label6->Caption(), "&Свободные файлы:");
    EXPECT_EQ(e.Label6->FocusControl(), e.FileListBox);
    EXPECT_EQ(e.InfoLabel->Caption(), "Данные");
    // The label keeps its placed width of 317 whatever its text. With automatic sizing the bounds
    // checked above would follow the text.
    EXPECT_FALSE(e.InfoLabel->AutoSize());

    // The cast gives both elements the same pointer type. Without it the braced list would mix two
    // types and the loop would not compile.
    for (ui::ListBox* box : {e.PlayListBox, static_cast<ui::ListBox*>(e.FileListBox)}) {
        EXPECT_EQ(box->GetColor(), ui::Color::System(ui::SystemColor::TooltipBackground));
        EXPECT_EQ(box->GetDragMode(), ui::DragMode::Automatic);
        EXPECT_TRUE(box->IntegralHeight());
        EXPECT_EQ(box->ItemHeight(), 16);
        // Add and Remove work on several rows at once, so both lists need multiple selection. The
        // extended kind lets Shift and Ctrl widen it while a plain click starts anew.
        EXPECT_TRUE(box->MultiSelect());
        EXPECT_TRUE(box->ExtendedSelect());
    }
    // An owner-drawn list leaves the painting of its rows to OnDrawItem, so this style and the
    // binding to ListDrawItem belong together. The file list draws its own rows, with glyphs.
    EXPECT_EQ(e.PlayListBox->Style(), ui::ListBoxStyle::OwnerDrawFixed);
    EXPECT_EQ(e.FileListBox->Mask(), "*.wav;*.mp2;*.mp3;*.l2;*.l3;*.atx");
    EXPECT_TRUE(e.FileListBox->ShowGlyphs());
    EXPECT_EQ(e.DirectoryListBox1->GetColor(), ui::Color::Rgb(0, 255, 255));
    EXPECT_EQ(e.DirectoryListBox1->ItemHeight(), 15);
    // The boxes form a chain: the drive box drives the directory list, and that drives the file
    // list. With either link gone, a chosen drive would not reach the files shown.
    EXPECT_EQ(e.DirectoryListBox1->FileList(), e.FileListBox);
    EXPECT_EQ(e.DriveComboBox1->GetColor(), ui::Color::Rgb(0, 255, 255));
    EXPECT_EQ(e.DriveComboBox1->DirList(), e.DirectoryListBox1);

    // The glyph count tells how many pictures of equal width lie side by side in the button's
    // bitmap. A wrong count would cut the bitmap in the wrong places.
    const struct {
        ui::GlyphButton* button;
        const char* hint;
        int glyphs;
    } buttons[] = {{e.AddButton, "Добавить", 2},
                   {e.RemoveButton, "Убрать", 2},
                   {e.ClearButton, "Удалить все", 1},
                   {e.RandomizeButton, "Перемешать", 2}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->Hint(), b.hint);
        EXPECT_TRUE(b.button->ShowHint()) << b.hint;
        EXPECT_EQ(b.button->NumGlyphs(), b.glyphs) << b.hint;
        EXPECT_FALSE(b.button->Glyph().Empty()) << b.hint;
    }

    EXPECT_EQ(e.OKButton->Caption(), "OK");
    // Default lets Return press OK, and the Cancel property below lets Esc press the other button.
    // The closing tests send just these keys, so they depend on both settings.
    EXPECT_TRUE(e.OKButton->Default());
    // A modal result on the button closes the modal form with that value, so the caller of the
    // dialog can tell OK from Cancel.
    EXPECT_EQ(e.OKButton->GetModalResult(), ui::ModalResult::Ok);
    EXPECT_EQ(e.CancelButton->Caption(), "Cancel");
    EXPECT_TRUE(e.CancelButton->Cancel());
    EXPECT_EQ(e.CancelButton->GetModalResult(), ui::ModalResult::Cancel);

    // The list is compared whole, order included. The four glyph buttons are not in it, so the Tab
    // key passes them by.
    const std::vector<ui::WinControl*> tabOrder{e.OKButton,          e.CancelButton,
                                                e.PlayListBox,       e.FileListBox,
                                                e.DirectoryListBox1, e.DriveComboBox1};
    EXPECT_EQ(e.TabList(), tabOrder);
}

TEST_F(EditorTest, TheDesignBindsEveryEvent) {
    TPlaylistEditor& e = Make();
    // These events share one signature, so a table of pointers can hold them. A double click in a
    // list has the handler of the matching button, so RemoveButtonClick and AddButtonClick can't
    // take for granted that a button called them.
    const struct {
        const ui::Event<void(ui::Component&)>* event;
        const char* handler;
    } notifies[] = {
        {&e.OnCreate, "FormCreate"},
        {&e.OnDestroy, "FormDestroy"},
        {&e.OnShow, "FormShow"},
        {&e.OnHide, "FormHide"},
        {&e.PlayListBox->OnDblClick, "RemoveButtonClick"},
        {&e.FileListBox->OnDblClick, "AddButtonClick"},
        {&e.AddButton->OnClick, "AddButtonClick"},
        {&e.RemoveButton->OnClick, "RemoveButtonClick"},
        {&e.ClearButton->OnClick, "ClearButtonClick"},
        {&e.RandomizeButton->OnClick, "RandomizeButtonClick"},
        {&e.OKButton->OnClick, "OKButtonClick"},
    };
    for (const auto& n : notifies)
        EXPECT_EQ(n.event->HandlerName(), n.handler);
    // Cancel closes through its modal result alone. A handler here could bring in the work of
    // OKButtonClick, the question and the writing of the hand-off file.
    EXPECT_FALSE(e.CancelButton->OnClick.Assigned());
    for (ui::ListBox* box : {e.PlayListBox, static_cast<ui::ListBox*>(e.FileListBox)}) {
        // Both lists have the same drag handlers, so these must learn from their arguments which
        // list is the source and which the target.
        EXPECT_EQ(box->OnDragDrop.HandlerName(), "ListDragDrop");
        EXPECT_EQ(box->OnDragOver.HandlerName(), "ListDragOver");
        EXPECT_EQ(box->OnEndDrag.HandlerName(), "ListEndDrag");
        EXPECT_EQ(box->OnKeyUp.HandlerName(), "ListKeyUp");
        EXPECT_EQ(box->OnMouseUp.HandlerName(), "ListMouseUp");
    }
    // The form has the two release handlers as well, so a release that reaches the form and not a
    // list can still update the buttons.
    EXPECT_EQ(e.OnKeyUp.HandlerName(), "ListKeyUp");
    EXPECT_EQ(e.OnMouseUp.HandlerName(), "ListMouseUp");
    EXPECT_EQ(e.PlayListBox->OnDrawItem.HandlerName(), "ListDrawItem");
    // Just this one handler is ruled out. The file list may have another or none, so the test does
    // not ask for an empty name.
    EXPECT_FALSE(e.FileListBox->OnDrawItem.HandlerName() == "ListDrawItem");
}

TEST_F(EditorTest, TheFileMenuHasItsItemsInOrder) {
    TPlaylistEditor& e = Make();
    // This has to stop the test on failure, because the next line takes item 0 without looking.
    ASSERT_EQ(e.MainMenu1->Items().Items().size(), 1u);
    const ui::MenuItem& file = *e.MainMenu1->Items().Items()[0];
    EXPECT_EQ(file.Name(), "File1");
    EXPECT_EQ(file.Caption(), "&Файл");
    // A caption of "-" makes a menu item a separator. N1 therefore has no handler, and its handler
    // name is expected to be empty.
    const struct {
        const char* name;
        const char* caption;
        const char* handler;
    } items[] = {
        {"NewPlaylist1", "&Новый плэйлист", "NewPlaylist1Click"},
        {"OpenPlaylist1", "&Открыть плэйлист..", "OpenPlaylist1Click"},
        {"SavePlaylist1", "&Записать плэйлист", "SavePlaylist1Click"},
        {"SavePlaylistAs1", "Записать плэйлист &Как...", "SavePlaylistAs1Click"},
        {"AppendPlaylist1", "&Добавить плэйлист...", "AppendPlaylist1Click"},
        {"N1", "-", ""},
        {"Exit1", "&Выход", "Exit1Click"},
    };
    // The sizes must agree before the loop, which uses one index for both the menu and the table.
    ASSERT_EQ(file.Items().size(), std::size(items));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const ui::MenuItem& item = *file.Items()[i];
        EXPECT_EQ(item.Name(), items[i].name);
        EXPECT_EQ(item.Caption(), items[i].caption);
        EXPECT_EQ(item.OnClick.HandlerName(), items[i].handler);
        EXPECT_TRUE(item.Enabled());
    }
    // The options are a set of bits, but the values of a scoped enum can't be joined with |, so
    // each is turned into a number first.
    const std::uint32_t hideReadOnly = std::uint32_t(ui::FileDialogOption::HideReadOnly),
                        pathMustExist = std::uint32_t(ui::FileDialogOption::PathMustExist),
                        fileMustExist = std::uint32_t(ui::FileDialogOption::FileMustExist),
                        overwrite = std::uint32_t(ui::FileDialogOption::OverwritePrompt),
                        noNetwork = std::uint32_t(ui::FileDialogOption::NoNetworkButton);
    // The whole set is compared, so an extra option fails too. Opening insists on an existing
    // file; saving leaves that out and asks before it overwrites one.
    EXPECT_EQ(e.OpenDialog->Options(), hideReadOnly | pathMustExist | fileMustExist | noNetwork);
    EXPECT_EQ(e.SaveDialog->Options(), overwrite | hideReadOnly | pathMustExist | noNetwork);
    for (ui::FileDialog* dialog :
         {static_cast<ui::FileDialog*>(e.OpenDialog), static_cast<ui::FileDialog*>(e.SaveDialog)}) {
        // The default extension is put on a name typed without one, so "list" becomes "list.m3u".
        // A UTF-8 list needs its .m3u8 typed or chosen.
        EXPECT_EQ(dialog->DefaultExt(), "m3u");
        EXPECT_EQ(dialog->Filter(),
                  "Playlist Files (*.m3u)|*.m3u|Playlist Files UTF-8 (*.m3u8)|*.m3u8");
        EXPECT_EQ(dialog->Title(), "");
        EXPECT_EQ(dialog->FileName(), "");
        EXPECT_EQ(dialog->InitialDir(), "");
    }
}

TEST_F(EditorTest, CreationLoadsThePicturesAndRegistersTheCursors) {
    // A 1 x 1 cursor is put at number 2 beforehand. The size of 32 checked below then proves that
    // creating the form replaces a cursor already registered there.
    ui::Screen::Instance().SetCursorImage(2, ui::Cursor(ui::Bitmap(1, 1), {0}));
    TPlaylistEditor& e = Make();
    EXPECT_EQ(e.BaseCaption(), "Playlist Editor");
    EXPECT_TRUE(e.Entries().empty());
    // -1 stands for no marked row, since 0 is a valid row index.
    EXPECT_EQ(e.MarkerIndex(), -1);
    EXPECT_EQ(e.DragTarget(), nullptr);
    ASSERT_NE(e.ScrollTimer(), nullptr);
    // The form owns the timer, so the timer goes when the form does. It exists from creation on
    // but stands still until something enables it.
    EXPECT_EQ(e.ScrollTimer()->Owner(), &e);
    EXPECT_EQ(e.ScrollTimer()->Interval(), 50);
    EXPECT_FALSE(e.ScrollTimer()->Enabled());

    const ui::Bitmap& note = e.NoteGlyph();
    ASSERT_EQ(note.Width(), 14);
    ASSERT_EQ(note.Height(), 14);
    int black = 0, white = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const ui::Pixel p = note.At(x, y);
            // A comparison counts as 1 or 0, so each sum is the number of pixels of that colour.
            black += p == 0x000000;
            white += p == 0xFFFFFF;
            // ~p flips the unused top byte as well, so the mask cuts the result to 24 bits: black
            // 0x000000 becomes 0xFFFFFF and not 0xFFFFFFFF.
            EXPECT_EQ(e.InvertedNoteGlyph().At(x, y), ~p & 0xFFFFFFu);
        }
    // Both counts together must reach 196. One pixel of another colour would leave the sum short.
    EXPECT_EQ(black + white, 14 * 14);
    EXPECT_GT(black, 20);
    // More white than black means a dark note on a light ground. If the two pictures were swapped,
    // this would fail while the pixel comparison above still held.
    EXPECT_GT(white, black);

    EXPECT_EQ(e.MarkerIcon().Width(), 32);
    EXPECT_EQ(e.MarkerIcon().Height(), 32);
    EXPECT_EQ(e.GetIcon().Width(), 16);
    EXPECT_EQ(e.GetIcon().Height(), 16);
    for (ui::CursorId number : {1, 2, 3}) {
        const ui::Cursor* cursor = ui::Screen::Instance().CursorImage(number);
        ASSERT_NE(cursor, nullptr) << number;
        EXPECT_EQ(cursor->Width(), 32) << number;
        EXPECT_EQ(cursor->Height(), 32) << number;
        EXPECT_EQ(cursor->HotSpot(), ui::Point{}) << number;
    }
    // The marker's visible part: an arrow about 12 x 9 in the top-left corner.
    int minX = 32, maxX = -1, minY = 32, maxY = -1;
    // The limits start the wrong way round, so the first opaque pixel sets all four. An icon with
    // no opaque pixel would leave them so and give a width of -1 - 32 + 1 = -32, which fails
    // below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!e.MarkerIcon().Transparent(x, y)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(maxX - minX + 1, 12);
    EXPECT_EQ(maxY - minY + 1, 9);
    EXPECT_LT(maxY, 15);
}

TEST_F(EditorTest, TheCaptionNamesThePlaylist) {
    const struct {
        std::string name, caption;
    } cases[] = {
        {"noname.m3u", "Playlist Editor - noname.m3u"},
        {"C:\\Music\\Rock\\best.m3u", "Playlist Editor - C:\\Music\\Rock\\best.m3u"},
        {"", "Playlist Editor"},
    };
    // One form takes the names in turn. The caption must be built from the base caption each time:
    // text added to the old caption would pile up, and the last case would not return to the bare
    // title.
    TPlaylistEditor& e = Make();
    for (const auto& c : cases) {
        e.SetPlaylistName(c.name);
        EXPECT_EQ(e.PlaylistName(), c.name);
        EXPECT_EQ(e.Caption(), c.caption) << c.name;
    }
}

TEST_F(EditorTest, ShowingReadsTheHandOffFileAsDisplayNames) {
    // Five lines give four entries: the blank line stays as an empty entry, while the directive is
    // dropped. The escaped bytes are a name in the ANSI code page, which the editor holds as
    // UTF-8.
    WriteHandOff("a.mp3\r\n\r\nC:\\Music\\b.mp3\r\n#EXTM3U\r\n\xCF\xE5\xF1\xED\xFF.mp3\r\n");
    TPlaylistEditor& e = Shown();
    EXPECT_EQ(e.Entries(), (Lines{"a.mp3", "", "C:\\Music\\b.mp3", "Песня.mp3"}));
    // The empty entry has a row of its own. Without it the rows after it would slip by one against
    // the entries.
    EXPECT_EQ(Rows(), (Lines{"a.mp3", "", "b.mp3", "Песня.mp3"}));
    EXPECT_EQ(e.PlayListBox->SelCount(), 0);
    EXPECT_FALSE(e.Modified());
    EXPECT_TRUE(e.FileListBox->Count() > 0);
    EXPECT_FALSE(e.AddButton->Enabled());
    EXPECT_FALSE(e.RemoveButton->Enabled());
    // Clear and Randomize depend on the list having entries, Add and Remove on a selection, so
    // after showing just the first two are enabled.
    EXPECT_TRUE(e.ClearButton->Enabled());
    EXPECT_TRUE(e.RandomizeButton->Enabled());
}

TEST_F(EditorTest, ShowingWithoutAHandOffFileGivesAnEmptyList) {
    TPlaylistEditor& e = Shown("C:\\lists\\x.m3u");
    EXPECT_TRUE(e.Entries().empty());
    EXPECT_EQ(e.PlayListBox->Count(), 0);
    EXPECT_TRUE(e.Modified()); // any name but "noname.m3u"
    EXPECT_FALSE(e.ClearButton->Enabled());
    EXPECT_FALSE(e.RandomizeButton->Enabled());
    // A missing hand-off file is an ordinary start with an empty list, not an error to report.
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(EditorTest, TheFileListShowsTheAudioFilesOfTheCurrentFolder) {
    TPlaylistEditor& e = Shown();
    EXPECT_EQ(e.FileListBox->Items(), (Lines{"a.mp3", "b.mp3", "c.wav", "d.mp2"}));
}

TEST_F(EditorTest, AnUnreadableDriveIsReportedAndEverythingStays) {
    // Drive c: is this test's folder; e: is named but has nothing behind it.
    sys::HeadlessFiles& host = env.Services().HostFiles();
    // The cleanup sits in a destructor because a failing ASSERT leaves the test at once, and the
    // drives and the current folder would otherwise stay changed.
    struct DrivesGone {
        sys::HeadlessFiles& host;
        std::string previous = sys::CurrentFolder();
        ~DrivesGone() {
            // The folder goes back first, while the drives are still mapped, because the current
            // folder lies on the mapped c: until then.
            sys::SetCurrentFolder(previous);
            host.SetDrives({});
        }
    } restore{host};
    host.SetDrives({"c:", "e:"});
    ASSERT_TRUE(host.MapDrive("c:", folder.Path()));
    ASSERT_TRUE(sys::SetCurrentFolder("c:\\"));
    WriteHandOff("a.mp3\r\n");
    TPlaylistEditor& e = Shown("x.m3u");
    SelectFiles({"b.mp3"});
    // This is a copy, so the later comparison is against the files as they were and not against
    // the list itself.
    const Lines files = e.FileListBox->Items();
    ui::DriveComboBox& drives = *e.DriveComboBox1;
    const auto at = std::find(drives.Items().begin(), drives.Items().end(), "E:");
    ASSERT_NE(at, drives.Items().end());
    // Messages from before the choice are dropped, so that what follows comes from the drive
    // alone.
    TakeMessages();
    drives.WindowItemChosen(static_cast<int>(at - drives.Items().begin()));
    EXPECT_EQ(TakeMessages(), Lines{"Не могу прочитать диск E:."});
    // The drive box has to go back to c:, or it would name a drive whose folders and files the
    // other two boxes do not show.
    EXPECT_EQ(drives.Drive(), "c:");
    EXPECT_EQ(drives.Text(), "C:");
    EXPECT_EQ(e.DirectoryListBox1->Directory(), "c:\\");
    EXPECT_EQ(e.FileListBox->Items(), files);
    // The one selected file is still selected, so the file list was left alone and not filled
    // again with the same names.
    EXPECT_EQ(e.FileListBox->SelCount(), 1);
    EXPECT_EQ(e.Entries(), Lines{"a.mp3"});
    EXPECT_EQ(Rows(), Lines{"a.mp3"});
    EXPECT_EQ(sys::CurrentFolder(), "c:\\");
}

// The hand-off carries the entries, named from the list's folder (here the
// current folder, for "noname.m3u"), not their display names.
TEST_F(EditorTest, OkWritesTheEntriesIntoTheHandOffFile) {
    WriteHandOff("C:\\Music\\a.mp3\r\nb.mp3\r\n");
    // The step runs while the form is modal, and Return in it presses the default button, so
    // RunModal comes back with OK.
    const ui::ModalResult result = RunModal({[&] {
        SelectFiles({"c.wav"});
        editor->AddButtonClick(*editor->AddButton);
        input.Key(ui::keys::Return);
    }});
    EXPECT_EQ(result, ui::ModalResult::Ok);
    // c.wav was added with its folder but is written bare, because it lies in the list's own
    // folder. The file in C:\Music lies elsewhere and keeps its full path.
    EXPECT_EQ(HandOff(), "C:\\Music\\a.mp3\r\nb.mp3\r\nc.wav\r\n");
}

TEST_F(EditorTest, TheQuestionAtClosing) {
    // The question needs both OK and a modified list. A named list counts as modified as soon as
    // it is shown, so "x.m3u" asks without any change, while Cancel does not ask even after one.
    const struct {
        const char* what;
        std::string name;
        bool change;
        ui::ModalResult close;
        bool asked;
    } cases[] = {
        {"unnamed, unchanged, OK", "noname.m3u", false, ui::ModalResult::Ok, false},
        {"named, unchanged, OK", "x.m3u", false, ui::ModalResult::Ok, true},
        {"unnamed, changed, OK", "noname.m3u", true, ui::ModalResult::Ok, true},
        {"changed, Cancel", "noname.m3u", true, ui::ModalResult::Cancel, false},
    };
    for (const auto& c : cases) {
        WriteHandOff("a.mp3\r\n");
        Make(c.name);
        // The answer is set before the form runs, because the question comes up inside RunModal
        // and the test can't step in there.
        env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::No);
        RunModal({[&] {
            if (c.change) editor->ClearButtonClick(*editor->ClearButton);
            if (c.close == ui::ModalResult::Ok)
                input.Key(ui::keys::Return);
            else
                input.Key(ui::keys::Escape);
        }});
        const auto& boxes = env.Backend().MessageBoxes();
        EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u) << c.what;
        // In the rounds without a question there is no box 0 to look at.
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, "Save Changes to the PlayList ?");
            EXPECT_EQ(boxes[0].caption, "Подтверждение");
        }
        // In this case the list was cleared before Cancel, so the old line in the hand-off file
        // shows that closing wrote nothing.
        if (c.close == ui::ModalResult::Cancel) {
            EXPECT_EQ(HandOff(), "a.mp3\r\n") << c.what;
        }
        // The record of boxes runs on from round to round, so it is emptied here for the next
        // count to start at 0.
        env.Backend().ClearMessageBoxes();
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorTest, CancelEscCloseBoxAndExitLeaveTheHandOffFileAlone) {
    const std::vector<std::function<void(TPlaylistEditor&)>> ways{
        [&](TPlaylistEditor& e) { e.CancelButton->WindowClicked(); },
        [&](TPlaylistEditor&) { input.Key(ui::keys::Escape); },
        [&](TPlaylistEditor& e) { e.WindowCloseRequested(); },
        [&](TPlaylistEditor& e) { e.Exit1Click(e); },
    };
    for (const auto& way : ways) {
        WriteHandOff("a.mp3\r\n");
        // The list is named and then cleared, so it is modified for two reasons. If no question
        // comes, that is due to the way of closing.
        Make("x.m3u");
        EXPECT_EQ(RunModal({[&] {
                      editor->ClearButtonClick(*editor->ClearButton);
                      way(*editor);
                  }}),
                  ui::ModalResult::Cancel);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(HandOff(), "a.mp3\r\n");
        ui::Form::Free(editor);
        editor = nullptr;
    }
}

TEST_F(EditorTest, YesSavesUnderTheNameOrAsksForOne) {
    // A named playlist is saved under its name.
    WriteHandOff("a.mp3\r\nb.mp3\r\n");
    // The name alone makes the list count as modified, so OK asks although nothing in the list was
    // changed.
    Make(folder.File("named.m3u"));
    env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::Yes);
    RunModal({[&] { input.Key(ui::keys::Return); }});
    EXPECT_EQ(folder.Read("named.m3u"), "a.mp3\r\nb.mp3\r\n");
    EXPECT_TRUE(Windows().FileDialogs().empty());
    ui::Form::Free(editor);
    editor = nullptr;

    // An unnamed one through the save dialog, whose name the window takes.
    Make();
    env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::Yes);
    Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{folder.File("chosen.m3u")});
    RunModal({[&] {
        editor->ClearButtonClick(*editor->ClearButton);
        input.Key(ui::keys::Return);
    }});
    // The test must stop here if there was no dialog, since the next lines read the first one.
    ASSERT_EQ(Windows().FileDialogs().size(), 1u);
    EXPECT_EQ(Windows().FileDialogs()[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(Windows().FileDialogs()[0].fileName, "noname.m3u");
    // A cleared list is still saved, as an empty file, and the hand-off file is emptied as well.
    EXPECT_EQ(folder.Read("chosen.m3u"), "");
    EXPECT_EQ(editor->PlaylistName(), folder.File("chosen.m3u"));
    EXPECT_EQ(HandOff(), "");
}

TEST_F(EditorTest, NewThenOkThenNoWritesNoPlaylist) {
    WriteHandOff("a.mp3\r\n");
    Make();
    // NewPlaylist1Click asks for the new list's name in a dialog, so its answer has to be ready
    // before the step runs.
    Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{folder.File("fresh.m3u")});
    env.Backend().ScriptMessageBoxAnswer(ui::ModalResult::No);
    RunModal({[&] {
        editor->NewPlaylist1Click(*editor);
        input.Key(ui::keys::Return);
    }});
    // The No applies to the playlist alone. OK still hands over the now empty list, and the window
    // keeps the new name although no file of that name was made.
    EXPECT_EQ(HandOff(), "");
    EXPECT_EQ(editor->PlaylistName(), folder.File("fresh.m3u"));
    EXPECT_FALSE(folder.Exists("fresh.m3u"));
    EXPECT_EQ(TakeMessages(), Lines{"Save Changes to the PlayList ?"});
}

} // namespace
} // namespace test
