/*
 * Runs the editor's life from creation to OK: finding the design's components, taking the list in,
 * showing it and handing it back. FormCreate must run first, because the other handlers use the
 * component pointers, the timer and the pictures it sets. The caller then gives the list and its
 * name, and FormShow picks the source and fills the box. Each edit changes m_list first and then
 * the box, so that row i stays entry i, and UpdateButtons follows because it reads the box.
 * FormHide offers to save after OK.
 */
#include "playlist_editor.h"

#include "playlist_entry.h"
#include "playlist_file.h"
#include "sys/win_path.h"

#include "sys/files.h"
#include "sys/system_misc.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/class_builder.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_dialog.h"
#include "ui/file_list_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/screen.h"
#include "ui/timer.h"

#include <random>
#include <stdexcept>

namespace {

// Throws when the component is missing or of another type, so a design that does not match fails
// at creation and not later through a null pointer.
template <class T> T* Find(ui::Component& form, const char* name) {
    auto* component = dynamic_cast<T*>(form.FindComponent(name));
    if (!component)
        throw std::logic_error(std::string("the playlist editor's design lacks ") + name);
    return component;
}

} // namespace

const ui::ClassInfo& TPlaylistEditor::StaticClass() {
    static const ui::ClassInfo info =
        ui::ClassBuilder<TPlaylistEditor>("TPlaylistEditor", &Form::StaticClass()).Build();
    return info;
}

TPlaylistEditor::TPlaylistEditor(ui::Component* owner) : Form(owner) {
    PublishHandlers();
    // Comes after PublishHandlers because the design binds those handlers.
    CreateFromResource();
}

TPlaylistEditor::~TPlaylistEditor() {
    // Called in this destructor because the members of this class are gone by the time Form's
    // destructor runs.
    BeforeDestruction();
}

void TPlaylistEditor::FindComponents() {
    Bevel1 = Find<ui::Bevel>(*this, "Bevel1");
    Label5 = Find<ui::Label>(*this, "Label5");
    Label6 = Find<ui::Label>(*this, "Label6");
    PlayListBox = Find<ui::ListBox>(*this, "PlayListBox");
    AddButton = Find<ui::GlyphButton>(*this, "AddButton");
    RemoveButton = Find<ui::GlyphButton>(*this, "RemoveButton");
    ClearButton = Find<ui::GlyphButton>(*this, "ClearButton");
    RandomizeButton = Find<ui::GlyphButton>(*this, "RandomizeButton");
    FileListBox = Find<ui::FileListBox>(*this, "FileListBox");
    DirectoryListBox1 = Find<ui::DirectoryListBox>(*this, "DirectoryListBox1");
    DriveComboBox1 = Find<ui::DriveComboBox>(*this, "DriveComboBox1");
    InfoLabel = Find<ui::Label>(*this, "InfoLabel");
    OKButton = Find<ui::Button>(*this, "OKButton");
    CancelButton = Find<ui::Button>(*this, "CancelButton");
    MainMenu1 = Find<ui::MainMenu>(*this, "MainMenu1");
    OpenDialog = Find<ui::OpenDialog>(*this, "OpenDialog");
    SaveDialog = Find<ui::SaveDialog>(*this, "SaveDialog");
}

void TPlaylistEditor::CreateParams(ui::CreateParams& params) {
    Form::CreateParams(params);
    params.Remove(ui::WindowStyle::SizeBorder);
}

void TPlaylistEditor::SetPlaylistName(const std::string& name) {
    m_playlistName = name;
    // Built from the saved base caption and not from Caption(), so a second name replaces the
    // first instead of being added behind it.
    SetCaption(name.empty() ? m_baseCaption : m_baseCaption + " - " + name);
}

void TPlaylistEditor::FormCreate(ui::Component&) {
    FindComponents();
    // Has to be read before SetPlaylistName first changes the caption.
    m_baseCaption = Caption();
    m_list.Replace({});
    m_scrollTimer = new ui::Timer(this);
    m_scrollTimer->SetInterval(50);
    // Stays off until a drag leaves a list box; ListDragOver and ListEndDrag switch it.
    m_scrollTimer->SetEnabled(false);
    m_scrollTimer->OnTimer = [this](ui::Component& sender) { ScrollTimerTick(sender); };

    // A missing picture becomes an empty bitmap, for which the loops below do nothing. The
    // inversion flips the three colour bytes and the mask keeps the top byte zero: 0xFFFFFF
    // becomes 0x000000 and 0xFF0000 becomes 0x00FFFF. ListDrawItem relies on white having turned
    // into black.
    m_noteGlyph = ui::LoadBitmapResource("BM_NOTE").value_or(ui::Bitmap());
    m_invertedNoteGlyph = m_noteGlyph;
    for (int y = 0; y < m_invertedNoteGlyph.Height(); ++y)
        for (int x = 0; x < m_invertedNoteGlyph.Width(); ++x)
            m_invertedNoteGlyph.Set(x, y, ~m_noteGlyph.At(x, y) & 0xFFFFFFu);
    m_markerIcon = ui::LoadIconResource("MARKERICON").value_or(ui::Icon());
    if (std::optional<ui::Icon> icon = ui::LoadIconResource("PLAYLISTICON")) SetIcon(*icon);
    m_markerIndex = -1;

    const struct {
        ui::CursorId number;
        const char* resource;
    } cursors[] = {{playlist::kTrackDragCursor, "CR_TRACKDRAG"},
                   {playlist::kTrackAddCursor, "CR_TRACKADD"},
                   {playlist::kTrackDeleteCursor, "CR_TRACKDELETE"}};
    // A cursor whose resource cannot be loaded is passed over, and the others are still
    // registered.
    for (const auto& c : cursors)
        if (std::optional<ui::Cursor> cursor = ui::LoadCursorResource(c.resource))
            ui::Screen::Instance().SetCursorImage(c.number, *cursor);
    m_dragTarget = nullptr;
}

void TPlaylistEditor::FormDestroy(ui::Component&) {
    // The timer's callback holds this form, so the timer goes first, and the pointer is reset so
    // that nothing reaches the deleted object through it.
    delete m_scrollTimer;
    m_scrollTimer = nullptr;
    m_noteGlyph = ui::Bitmap();
    m_invertedNoteGlyph = ui::Bitmap();
    m_markerIcon = ui::Icon();
    m_list.Replace({});
}

void TPlaylistEditor::HandOver(std::vector<std::string> entries, std::string folder) {
    // Sets the optional even for an empty vector, so an empty list handed over is shown as empty
    // and FormShow does not turn to the hand-off file.
    m_handedOver = std::move(entries);
    m_handedFolder = std::move(folder);
}

// Worked out from the present playlist name on each call, so after a save under a name in another
// folder the same entries may come back with other texts.
std::vector<std::string> TPlaylistEditor::HandBack() const {
    return playlist::EntryTextsIn(m_list.Content(), sys::FullFolderOf(m_playlistName));
}

playlist::ListContent TPlaylistEditor::HandedList() const {
    // The player window's list is read from the playlist file when it is
    // that file's list: then what the file keeps beside the entries stays.
    const std::string folder = sys::NormalPath(m_handedFolder);
    // The folders must match before the texts are compared, because the same relative text names
    // different files in different folders.
    if (!m_playlistName.empty() && sys::FileExists(m_playlistName) &&
        sys::SamePath(sys::FullFolderOf(m_playlistName), folder)) {
        if (std::optional<std::string> bytes =
                sys::ReadWholeFile(m_playlistName, playlist::kPlaylistSizeLimit)) {
            playlist::ListContent file = playlist::ParseListText(*bytes, m_playlistName, folder);
            std::vector<std::string> texts;
            for (const playlist::ListEntry& entry : file.entries)
                texts.push_back(entry.text);
            // The match is exact, order included: a file with a.mp3, b.mp3 does not match a handed
            // list of b.mp3, a.mp3. The plain list below is then used, without header, kept lines
            // or the file's encoding.
            if (texts == *m_handedOver) return file;
        }
    }
    return playlist::ListOfTexts(*m_handedOver, folder);
}

void TPlaylistEditor::FormShow(ui::Component&) {
    PlayListBox->Clear();
    // The list in memory wins over the hand-off file. With neither, m_list keeps what it had and
    // the box is filled from that.
    if (m_handedOver) {
        m_list.Replace(HandedList());
    } else if (std::optional<std::vector<std::string>> entries = playlist::ReadHandOffFile()) {
        // A hand-off file that cannot be read leaves the entries as they are.
        // Its entries are named as a list in the current folder names them.
        m_list.Replace(playlist::ListOfTexts(*entries, sys::FullFolderOf("")));
    }
    FillPlayListBox();
    // A list with a file name counts as changed from the start, so OK asks about saving it. One
    // under kUnnamedPlaylist starts as unchanged, and FormHide asks only once the flag has been
    // set.
    m_list.SetModified(m_playlistName != playlist::kUnnamedPlaylist);
    UpdateButtons();
}

void TPlaylistEditor::FormHide(ui::Component&) {
    // Any way of closing other than OK skips the question and saves nothing.
    if (GetModalResult() != ui::ModalResult::Ok || !m_list.Modified()) return;
    const ui::ModalResult answer = ui::Application::Instance().MessageBox(
        ui::ConfirmationMessageBox(playlist::kSaveChangesQuestion));
    if (answer != ui::ModalResult::Yes) return;
    // A list that has no file yet needs a name from the dialog; cancelling that dialog leaves it
    // unsaved.
    if (m_playlistName != playlist::kUnnamedPlaylist)
        SavePlaylist1Click(*this);
    else
        SavePlaylistAs1Click(*this);
}

void TPlaylistEditor::OKButtonClick(ui::Component&) {
    // A hand-off file that cannot be written is not reported: the player
    // window takes the list in memory (HandBack).
    playlist::WriteHandOffFile(HandBack());
}

// Reads selections and counts from the boxes, so it has to be called after a box was refilled, not
// before.
void TPlaylistEditor::UpdateButtons() {
    AddButton->SetEnabled(FileListBox->SelCount() > 0);
    RemoveButton->SetEnabled(PlayListBox->SelCount() > 0);
    ClearButton->SetEnabled(PlayListBox->Count() > 0);
    RandomizeButton->SetEnabled(PlayListBox->Count() > 0);
}

// Drops the selection and scrolls to the top. A caller that wants another view sets the top row
// afterwards, as AddSelectedFiles does.
void TPlaylistEditor::FillPlayListBox() {
    PlayListBox->SetItems(m_list.Rows());
    PlayListBox->ClearSelection();
    PlayListBox->SetTopIndex(0);
}

// Walks from the top down, which gives the ascending order that EditorList requires; the row
// numbers serve as entry indices.
std::vector<std::int32_t> TPlaylistEditor::SelectedRows() const {
    std::vector<std::int32_t> rows;
    for (int row = 0; row < PlayListBox->Count(); ++row)
        if (PlayListBox->Selected(row)) rows.push_back(row);
    return rows;
}

// Counts whole rows only: a height of 100 with rows of 13 gives 7, and the 9 pixels left over do
// not count.
int TPlaylistEditor::VisibleRowsOf(const ui::ListBox& box) const {
    return box.Height() / box.ItemHeight();
}

void TPlaylistEditor::AddSelectedFiles(std::int32_t index) {
    std::vector<playlist::ListEntry> files;
    for (int row = 0; row < FileListBox->Count(); ++row) {
        if (!FileListBox->Selected(row)) continue;
        // The file enters as the file it is, its folder with it.
        files.push_back({sys::NormalPath(sys::FullFolderOf(FileListBox->Directory() + "\\") +
                                         FileListBox->Item(row)),
                         nullptr,
                         {}});
    }
    index = m_list.InsertAt(index, std::move(files));
    FillPlayListBox();
    const int visible = VisibleRowsOf(*PlayListBox);
    // Scrolls just far enough to show the end of the insertion. With index 12 and 10 visible rows
    // the top becomes 3, so the view spans rows 3 to 12: the last added file in row 11 and the row
    // after it, if there is one. A smaller index stays in view from row 0.
    if (index >= visible) PlayListBox->SetTopIndex(index - visible + 1);
}

void TPlaylistEditor::RemoveSelected() {
    m_list.RemoveSelected(SelectedRows());
    FillPlayListBox();
}

void TPlaylistEditor::AddButtonClick(ui::Component&) {
    AddSelectedFiles(-1);
    // The refill cleared the playlist's selection, so the Remove button has to be switched off
    // again.
    UpdateButtons();
}

void TPlaylistEditor::RemoveButtonClick(ui::Component&) {
    RemoveSelected();
    UpdateButtons();
}

void TPlaylistEditor::ClearButtonClick(ui::Component&) {
    // Entries and rows are emptied together; the playlist name stays, so a later save goes to the
    // same file.
    m_list.Clear();
    PlayListBox->Clear();
    UpdateButtons();
}

void TPlaylistEditor::RandomizeButtonClick(ui::Component&) {
    // Seeded from the clock on every press.
    std::mt19937 random(sys::TimeOfDayMs());
    m_list.Shuffle(random);
    // Fewer than two entries have only one order, so the box is left alone and keeps its
    // selection.
    if (m_list.Count() > 1) {
        PlayListBox->SetItems(m_list.Rows());
        PlayListBox->SetTopIndex(0);
    }
    UpdateButtons();
}

void TPlaylistEditor::ListMouseUp(ui::Component&, ui::MouseButton button, ui::ShiftState, int,
                                  int) {
    // Clicks and keys can change a selection without touching the list, so this handler and
    // ListKeyUp only recheck the buttons.
    if (button == ui::MouseButton::Left) UpdateButtons();
}

void TPlaylistEditor::ListKeyUp(ui::Component&, std::uint16_t&, ui::ShiftState) {
    UpdateButtons();
}
