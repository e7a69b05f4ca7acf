// What the player window plays and in which order: the start-up sequence,
// the autostart, the Open button, the step to the next list entry, the
// hand-off to and from the playlist editor, the start-with toggle.
#include "formm.h"
#include "playlist/host_dir.h"
#include "playlist/playlist_editor.h"
#include "playlist/playlist_file.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "sys/files.h"
#include "sys/win_path.h"
#include "track_texts.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/file_dialog.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/picture.h"
#include "ui/timer.h"

#include <utility>

void TFormm::ShowTrackList() {
    edit1->SetItems(m_tracks.Entries());
    edit1->SetText(m_tracks.Entry(m_tracks.Index()));
}

void TFormm::SelectEntry(std::int32_t index) {
    m_tracks.Select(index);
    const std::string entry = m_tracks.Entry(index);
    edit1->SetText(entry);
    // The track line names the file, not the folders the entry goes through.
    ShowTrackLine(window::TrackLine(index, sys::FileNamePart(entry)));
    MPlayer->SetStreamName(m_tracks.PathOf(entry));
}

void TFormm::StartUp() {
    m_startOpenFailed = false;
    LoadSettings();
    SpeedButton3->SetDown(m_state.startWithList);
    if (m_state.startWithList)
        StartWithList();
    else
        StartWithFile();
}

void TFormm::StartWithFile() {
    if (StartFile.empty() || !sys::FileExists(StartFile)) return;
    // The file plays alone: list mode left on by an earlier window of the
    // library would step to entries this window does not have.
    m_tracks.OpenFile(StartFile);
    ShowTrackList();
    ShowTrackLine(window::TrackLine(0, m_tracks.Entry(0)));
    MPlayer->SetStreamName(StartFile);
    OpenStartTrack();
}

void TFormm::StartWithList() {
    OpenListFile(m_state.playListFile);
    StartFile = m_tracks.PathOf(0);
    if (!sys::FileExists(StartFile)) return;
    SelectEntry(0);
    OpenStartTrack();
}

void TFormm::OpenListFile(const std::string& path) {
    // List mode holds even when the list then cannot be read.
    m_tracks.SetListMode(true);
    m_tracks.OpenList(playlist::ReadPlaylistEntries(path), sys::FolderPart(path));
    ShowTrackList();
}

void TFormm::OpenStartTrack() {
    try {
        OpenTrack();
    } catch (...) {
        m_startOpenFailed = true;
        throw;
    }
}

void TFormm::StartSavedFile() {
    if (StartFile.empty() || !sys::FileExists(StartFile)) return;
    MPlayer->SetStreamName(StartFile);
    OpenTrack();
    PlayBtnClick(*this);
}

void TFormm::Timer2Timer(ui::Component&) {
    Timer2->SetEnabled(false);
    // One failure, one box: the start-up has reported it already.
    if (std::exchange(m_startOpenFailed, false)) return;
    StartSavedFile();
}

// The user's change of edit1 runs the autostart again: the start file,
// not the chosen entry, is opened and played from its beginning.
void TFormm::edit1Change(ui::Component&) {
    Timer2Timer(*Timer2);
}

void TFormm::OpenBtnClick(ui::Component&) {
    m_tracks.SetListMode(false);
    ui::Application::Instance().ProcessMessages();
    if (!OpenDialog1->Execute()) return;
    const std::string path = OpenDialog1->FileName();
    if (playlist::IsPlaylistName(path)) {
        OpenListFile(path);
        m_state.playListFile = path;
    } else {
        m_tracks.OpenFile(path);
        ShowTrackList();
    }
    SelectEntry(0);
    OpenTrack();
}

void TFormm::MPlayerPlayEnd(ui::Component&) {
    if (m_starting) {
        m_endAtStart = true; // PlayBtnClick handles it when it is done
        return;
    }
    Slider1->SetValue(0);
    ShowTransport(Transport::Ready);
    switch (m_tracks.Advance()) {
    case window::TrackList::Step::Alone:
        return;
    case window::TrackList::Step::Next:
        return PlayNextEntry();
    case window::TrackList::Step::EndOfList:
        return RewindList();
    }
}

void TFormm::PlayNextEntry() {
    SelectEntry(m_tracks.Index());
    try {
        OpenTrack();
    } catch (...) {
        // The list stops at the entry that failed; nothing plays.
        ShowNothingOpen();
        throw;
    }
    PlayBtnClick(*this);
}

void TFormm::RewindList() {
    // Entry 0 becomes the open track, so that Play starts the list from the
    // top.
    ShowPlayState("Eof");
    SelectEntry(0);
    OpenTrack();
}

void TFormm::TakeEditedList(const TPlaylistEditor& editor) {
    // A failed deletion is not reported.
    sys::DeleteFile(playlist::HandOffFileName());
    m_state.playListFile = editor.PlaylistName();
    // The entries come back named from the list's folder (the process's
    // current folder for a bare name such as "noname.m3u"), or by their full
    // paths.
    m_tracks.OpenList(editor.HandBack(), sys::FullFolderOf(m_state.playListFile));
    ShowTrackList();
    SelectEntry(0);
    // A failure (no folder, as for "noname.m3u") is ignored.
    const std::string folder = sys::FolderPart(m_state.playListFile);
    if (!folder.empty()) sys::SetCurrentFolder(sys::WithoutTrailingSeparator(folder));
    OpenTrack();
}

namespace {
void CloseEditor(TPlaylistEditor* editor) {
    editor->Hide();
    ui::Form::Free(editor);
}
} // namespace

void TFormm::SpeedButton4Click(ui::Component&) {
    // The file is written for whoever reads it; the editor takes the list
    // in memory, so that a file that cannot be written (a full disk, a
    // folder the user may not write to) shows no empty or cut list, which
    // the editor's save would then write over the user's playlist.
    playlist::WriteHandOffFile(m_tracks.Entries());
    TPlaylistEditor* editor = new TPlaylistEditor(this);
    try {
        EditList(*editor);
    } catch (...) {
        CloseEditor(editor);
        throw;
    }
    CloseEditor(editor);
}

void TFormm::EditList(TPlaylistEditor& editor) {
    editor.Repaint();
    // The entries go with the folder they are named from, so that each
    // names the same file until it is played or saved.
    editor.SetPlaylistName(m_state.playListFile);
    editor.HandOver(m_tracks.Entries(), sys::FullFolderOf(m_tracks.Folder()));
    if (editor.ShowModal() == ui::ModalResult::Ok) TakeEditedList(editor);
}

void TFormm::SpeedButton3Click(ui::Component&) {
    m_state.startWithList = SpeedButton3->Down();
}
