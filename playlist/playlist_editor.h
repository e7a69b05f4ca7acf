#pragma once

#include "editor_list.h"

#include "ui/bitmap.h"
#include "ui/cursors.h"
#include "ui/form.h"
#include "ui/icon.h"
#include "ui/input.h"
#include "ui/list_box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Bevel;
class Button;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class GlyphButton;
class Label;
class MainMenu;
class OpenDialog;
class SaveDialog;
class Timer;
} // namespace ui

namespace playlist {
// The application's cursors that the editor registers when it is created:
// rows or files dragged within their own list, files over the playlist,
// playlist rows over the file list.
inline constexpr ui::CursorId kTrackDragCursor = 1;
inline constexpr ui::CursorId kTrackAddCursor = 2;
inline constexpr ui::CursorId kTrackDeleteCursor = 3;
// The question asked when a changed list is closed with OK.
inline constexpr char kSaveChangesQuestion[] = "Save Changes to the PlayList ?";
} // namespace playlist

// The playlist editor: a modal tool window in which the user builds the
// list that the player window plays from the audio files of a folder, by
// the Add button, a double-click or dragging, reorders it by dragging,
// thins it out, clears and shuffles it, and keeps it in playlist files
// through the File menu.
//
// The player window makes a new editor for each opening, owned by itself,
// writes the hand-off file (playlist_file.h), calls HandOver,
// SetPlaylistName, ShowModal, and after OK takes HandBack and PlaylistName;
// then it hides and frees the editor. The list travels in memory, so that a
// hand-off file that cannot be written (a full disk, a folder the user may
// not write to) neither empties nor cuts the list shown, or later saved.
// An editor given no list reads the hand-off file when it shows; OK
// rewrites the file in every case.
//
// The list is an EditorList (List()); PlayListBox shows it, row i the
// display name of entry i, and is refilled from it after every change.
class TPlaylistEditor : public ui::Form {
public:
    explicit TPlaylistEditor(ui::Component* owner);
    ~TPlaylistEditor() override;

    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    // The playlist file's name, "noname.m3u" for one never saved. Setting it
    // makes the caption "Playlist Editor - <name>", or the base caption
    // alone for an empty name.
    const std::string& PlaylistName() const { return m_playlistName; }
    void SetPlaylistName(const std::string& name);

    // The player window's list, its entries named as in `folder` (full,
    // ending in "\"), shown in place of the hand-off file's. When it is
    // the list of the playlist file (SetPlaylistName), the file's
    // directives, blank lines and encoding are kept with it.
    void HandOver(std::vector<std::string> entries, std::string folder);
    // The list that OK hands back: the entries as a list in the folder of
    // PlaylistName names them (the process's current folder for a bare
    // name), with their folders; what OKButtonClick writes.
    std::vector<std::string> HandBack() const;

    // The entries' texts: as their list names them, or the full path of a
    // file added from a folder.
    std::vector<std::string> Entries() const { return m_list.Texts(); }
    const playlist::ListContent& List() const { return m_list.Content(); }
    bool Modified() const { return m_list.Modified(); }
    const std::string& BaseCaption() const { return m_baseCaption; }
    // The list box that a drag last entered; nullptr outside of a drag.
    ui::ListBox* DragTarget() const { return m_dragTarget; }
    // The drop index the marker is drawn at; -1 for none.
    std::int32_t MarkerIndex() const { return m_markerIndex; }
    ui::Timer* ScrollTimer() const { return m_scrollTimer; }
    const ui::Bitmap& NoteGlyph() const { return m_noteGlyph; }
    const ui::Bitmap& InvertedNoteGlyph() const { return m_invertedNoteGlyph; }
    const ui::Icon& MarkerIcon() const { return m_markerIcon; }

    // The list operations.
    void UpdateButtons();
    void FillPlayListBox();
    // Inserts the selected files at the index (-1: at the end).
    void AddSelectedFiles(std::int32_t index);
    void RemoveSelected();
    // The insertion index that a point (the box's client coordinates) means.
    std::int32_t DropIndexAt(const ui::ListBox& box, ui::Point point) const;
    // Moves the selected rows, in their order, before the row at Target.
    void MoveSelected(std::int32_t target);
    void DrawDropMarker(std::int32_t oldIndex, std::int32_t newIndex);

    // Handlers, bound by the design.
    void FormCreate(ui::Component& sender);
    void FormDestroy(ui::Component& sender);
    void FormShow(ui::Component& sender);
    void FormHide(ui::Component& sender);
    void OKButtonClick(ui::Component& sender);
    void AddButtonClick(ui::Component& sender);
    void RemoveButtonClick(ui::Component& sender);
    void ClearButtonClick(ui::Component& sender);
    void RandomizeButtonClick(ui::Component& sender);
    void ListMouseUp(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift, int x,
                     int y);
    void ListKeyUp(ui::Component& sender, std::uint16_t& key, ui::ShiftState shift);
    void ListDragOver(ui::Component& sender, ui::Component& source, int x, int y,
                      ui::DragState state, bool& accept);
    void ListDragDrop(ui::Component& sender, ui::Component& source, int x, int y);
    void ListEndDrag(ui::Component& sender, ui::Component* target, int x, int y);
    void ListDrawItem(ui::Component& control, int index, ui::Rect rect, ui::OwnerDrawState state);
    void ScrollTimerTick(ui::Component& sender);
    // The File menu.
    void NewPlaylist1Click(ui::Component& sender);
    void OpenPlaylist1Click(ui::Component& sender);
    void SavePlaylist1Click(ui::Component& sender);
    void SavePlaylistAs1Click(ui::Component& sender);
    void AppendPlaylist1Click(ui::Component& sender);
    void Exit1Click(ui::Component& sender);

    // The window has no sizing border.
    void CreateParams(ui::CreateParams& params) override;

    // The components of the design, found when the window is created.
    ui::Bevel* Bevel1 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* Label6 = nullptr;
    ui::ListBox* PlayListBox = nullptr;
    ui::GlyphButton* AddButton = nullptr;
    ui::GlyphButton* RemoveButton = nullptr;
    ui::GlyphButton* ClearButton = nullptr;
    ui::GlyphButton* RandomizeButton = nullptr;
    ui::FileListBox* FileListBox = nullptr;
    ui::DirectoryListBox* DirectoryListBox1 = nullptr;
    ui::DriveComboBox* DriveComboBox1 = nullptr;
    ui::Label* InfoLabel = nullptr;
    ui::Button* OKButton = nullptr;
    ui::Button* CancelButton = nullptr;
    ui::MainMenu* MainMenu1 = nullptr;
    ui::OpenDialog* OpenDialog = nullptr;
    ui::SaveDialog* SaveDialog = nullptr;

private:
    void PublishHandlers();
    void FindComponents();
    // Runs the load into Entries; after an error the rows follow the
    // entries read before it, and the error goes on.
    bool LoadInto(const std::string& fileName);
    playlist::ListContent HandedList() const;
    bool IsListBox(const ui::Component& c) const;
    // The indices of PlayListBox's selected rows, in ascending order.
    std::vector<std::int32_t> SelectedRows() const;
    int VisibleRowsOf(const ui::ListBox& box) const;

    std::string m_playlistName;
    std::string m_baseCaption;
    playlist::EditorList m_list;
    std::optional<std::vector<std::string>> m_handedOver;
    std::string m_handedFolder;
    ui::ListBox* m_dragTarget = nullptr;
    ui::Timer* m_scrollTimer = nullptr;
    ui::Bitmap m_noteGlyph;
    ui::Bitmap m_invertedNoteGlyph;
    ui::Icon m_markerIcon;
    std::int32_t m_markerIndex = -1;
};
