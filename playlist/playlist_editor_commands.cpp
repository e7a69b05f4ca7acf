// The editor's File menu: new, open, save, save as, append and exit.
#include "playlist_editor.h"

#include "playlist_entry.h"
#include "playlist_file.h"
#include "sys/win_path.h"

#include "ui/application.h"
#include "ui/file_dialog.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace {

void ShowError(const char* text) {
    ui::Application::Instance().MessageBox(ui::ErrorMessageBox(text));
}

} // namespace

bool TPlaylistEditor::LoadInto(const std::string& fileName) {
    try {
        // The load appends straight to the live list, so Open has to empty it beforehand, while
        // Append relies on what is there staying in front.
        return playlist::LoadPlaylistContent(fileName, m_list.Content());
    } catch (...) {
        // The entries read before the error stay; the rows follow them.
        FillPlayListBox();
        // Passing the error on also skips the caller's remaining steps, so the name and the
        // modified flag stay as they were.
        throw;
    }
}

void TPlaylistEditor::NewPlaylist1Click(ui::Component&) {
    if (!SaveDialog->Execute()) return;
    m_list.Replace({});
    // Nothing is written here; the flag makes FormHide offer to save the new list after OK.
    m_list.SetModified(true);
    PlayListBox->Clear();
    SetPlaylistName(SaveDialog->FileName());
}

void TPlaylistEditor::OpenPlaylist1Click(ui::Component&) {
    if (!OpenDialog->Execute()) return;
    m_list.Replace({});
    PlayListBox->Clear();
    const std::string name = OpenDialog->FileName();
    if (LoadInto(name)) {
        FillPlayListBox();
        m_list.SetModified(false);
        // The name changes only after a successful load.
        SetPlaylistName(name);
    } else {
        ShowError("Unable to load Playlist!");
    }
}

void TPlaylistEditor::SavePlaylist1Click(ui::Component&) {
    // The flag is cleared only when the write succeeded, so after a failure the list still counts
    // as changed.
    if (playlist::SavePlaylistContent(m_playlistName, m_list.Content()))
        m_list.SetModified(false);
    else
        ShowError("Unable to save Playlist!");
}

void TPlaylistEditor::SavePlaylistAs1Click(ui::Component&) {
    // Starts the dialog at the present file: D:\Lists\a.m3u offers the folder D:\Lists and the
    // name a.m3u.
    SaveDialog->SetInitialDir(sys::FolderPart(m_playlistName));
    SaveDialog->SetFileName(sys::FileNamePart(m_playlistName));
    if (!SaveDialog->Execute()) return;
    const std::string name = SaveDialog->FileName();
    if (playlist::SavePlaylistContent(name, m_list.Content())) {
        m_list.SetModified(false);
        // Taken over only once the file is written; from then on HandBack names the entries as
        // seen from the new file's folder.
        SetPlaylistName(name);
    } else {
        ShowError("Unable to save Playlist!");
    }
}

void TPlaylistEditor::AppendPlaylist1Click(ui::Component&) {
    if (!OpenDialog->Execute()) return;
    if (LoadInto(OpenDialog->FileName())) {
        FillPlayListBox();
        // The appended entries belong to the list under its old name, so the name stays and the
        // list counts as changed.
        m_list.SetModified(true);
    } else {
        ShowError("Unable to append Playlist!");
    }
}

void TPlaylistEditor::Exit1Click(ui::Component&) {
    Close();
}
