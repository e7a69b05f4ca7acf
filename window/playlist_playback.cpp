// What the player window plays and in which order: the start-up sequence,
// the autostart, the Open button, the step to the next list entry, the
// hand-off to and from the playlist editor, the start-with toggle.
#include "formm.h"
#include "path_parts.h"
#include "playlist/host_dir.h"
#include "playlist/playlist_editor.h"
#include "playlist/playlist_file.h"
#include "playlist/playlist_paths.h"
#include "playlist/playlist_text.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "sys/ansi_text.h"
#include "sys/file_stream.h"
#include "sys/files.h"
#include "track_texts.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/file_dialog.h"
#include "ui/glyph_button.h"
#include "ui/identifiers.h"
#include "ui/label.h"
#include "ui/picture.h"
#include "ui/timer.h"

#include <utility>

namespace {
std::int32_t CountOf(const std::vector<std::string>& entries) {
    return static_cast<std::int32_t>(entries.size());
}
} // namespace

std::vector<std::string> TFormm::ReadPlaylistForPlayback(const std::string& path) {
    // A device, a pipe, a folder or a file beyond any real list's size is
    // refused at once with the open error.
    std::optional<std::string> bytes = sys::ReadWholeFile(path, playlist::kPlaylistSizeLimit);
    if (!bytes) throw sys::FileOpenError(path);
    // Blank lines and comment lines ("#...", the extended form's header and
    // information lines) name no track.
    std::vector<std::string> entries;
    for (std::string& line : playlist::PlaylistTextLines(*bytes, path))
        if (!line.empty() && line[0] != '#') entries.push_back(std::move(line));
    return entries;
}

std::string TFormm::Entry(std::int32_t index) const {
    const std::vector<std::string>& items = edit1->Items();
    if (index < 0 || index >= static_cast<std::int32_t>(items.size())) return {};
    return items[static_cast<std::size_t>(index)];
}

std::string TFormm::StreamNameFor(const std::string& path) {
    if (sys::ToAnsiCodePage(path)) return path;
    // A name the decoder library cannot take goes by its short form where
    // the file system keeps one; otherwise the component refuses it clearly.
    std::optional<std::string> shortName = sys::ShortPathName(path);
    return shortName ? *shortName : path;
}

void TFormm::SelectEntry(std::int32_t index) {
    const std::string entry = Entry(index);
    edit1->SetText(entry);
    // The track line names the file, not the folders the entry goes through.
    ShowTrackLine(window::TrackLine(index, window::FileNamePart(entry)));
    MPlayer->SetStreamName(StreamNameFor(window::EntryPath(CurrentDir, entry)));
}

void TFormm::StartUp() {
    m_startOpenFailed = false;
    LoadSettings();
    SpeedButton3->SetDown(StartWithList);
    if (!StartWithList) {
        if (StartFile.empty() || !sys::FileExists(StartFile)) return;
        // The file plays alone: list mode left on by an earlier window of
        // the library would step to entries this window does not have.
        ListMode = false;
        edit1->SetItems({ui::UpperCaseAscii(window::FileNamePart(StartFile))});
        CurrentDir = window::FolderPart(StartFile);
        edit1->SetText(Entry(0));
        ShowTrackLine(window::TrackLine(0, Entry(0)));
        ListIndex = 0;
        MPlayer->SetStreamName(StreamNameFor(StartFile));
        OpenStartTrack();
        return;
    }
    ListMode = true;
    std::vector<std::string> entries = ReadPlaylistForPlayback(PlayListFile);
    edit1->SetItems(entries);
    CurrentDir = window::FolderPart(PlayListFile);
    edit1->SetText(Entry(0));
    StartFile = window::EntryPath(CurrentDir, Entry(0));
    if (!sys::FileExists(StartFile)) return;
    ListCount = CountOf(entries);
    ListIndex = 0;
    SelectEntry(0);
    OpenStartTrack();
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
    MPlayer->SetStreamName(StreamNameFor(StartFile));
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
    ListMode = false;
    ui::Application::Instance().ProcessMessages();
    if (!OpenDialog1->Execute()) return;
    const std::string path = OpenDialog1->FileName();
    const std::string extension = ui::UpperCaseAscii(window::ExtensionOf(path));
    if (extension == ".M3U" || extension == ".M3U8") {
        ListMode = true;
        std::vector<std::string> entries = ReadPlaylistForPlayback(path);
        edit1->SetItems(entries);
        CurrentDir = window::FolderPart(path);
        edit1->SetText(Entry(0));
        PlayListFile = path;
        ListCount = CountOf(entries);
    } else {
        edit1->SetItems({ui::UpperCaseAscii(window::FileNamePart(path))});
        CurrentDir = window::FolderPart(path);
        edit1->SetText(Entry(0));
    }
    ListIndex = 0;
    SelectEntry(0);
    OpenTrack();
}

void TFormm::MPlayerPlayEnd(ui::Component&) {
    if (m_starting) {
        m_endAtStart = true; // PlayBtnClick handles it when it is done
        return;
    }
    Slider1->SetValue(0);
    PlayBtn->SetEnabled(true);
    StopBtn->SetEnabled(false);
    PauseBtn->SetEnabled(false);
    if (!ListMode) {
        ListIndex = 0;
        return;
    }
    if (ListIndex < ListCount - 1) {
        ++ListIndex;
        SelectEntry(ListIndex);
        try {
            OpenTrack();
        } catch (...) {
            // The list stops at the entry that failed; nothing plays.
            ShowNothingOpen();
            throw;
        }
        PlayBtnClick(*this);
        return;
    }
    // The end of the list: entry 0 becomes the open track, so that Play
    // starts the list from the top.
    ListIndex = 0;
    Image1->Hide();
    Label3->SetCaption("Eof");
    Label3->Show();
    SelectEntry(0);
    OpenTrack();
}

void TFormm::SpeedButton4Click(ui::Component&) {
    const std::string handOff = playlist::HandOffFileName();
    // The file is written for whoever reads it; the editor takes the list
    // in memory, so that a file that cannot be written (a full disk, a
    // folder the user may not write to) shows no empty or cut list, which
    // the editor's save would then write over the user's playlist.
    playlist::WriteHandOffFile(edit1->Items());
    TPlaylistEditor* editor = new TPlaylistEditor(this);
    try {
        editor->Repaint();
        // The entries go with the folder they are named from, so that each
        // names the same file until it is played or saved.
        editor->SetPlaylistName(PlayListFile);
        editor->HandOver(edit1->Items(), playlist::FullFolderOf(CurrentDir));
        if (editor->ShowModal() == ui::ModalResult::Ok) {
            // A failed deletion is not reported.
            sys::DeleteFile(handOff);
            PlayListFile = editor->PlaylistName();
            // The entries come back named from the list's folder (the
            // process's current folder for a bare name such as
            // "noname.m3u"), or by their full paths.
            edit1->SetItems(editor->HandBack());
            CurrentDir = playlist::FullFolderOf(PlayListFile);
            ListIndex = 0;
            ListMode = true;
            ListCount = edit1->Count();
            SelectEntry(0);
            // A failure (no folder, as for "noname.m3u") is ignored.
            const std::string folder = window::FolderPart(PlayListFile);
            if (!folder.empty()) sys::SetCurrentFolder(window::WithoutTrailingSeparator(folder));
            OpenTrack();
        }
    } catch (...) {
        editor->Hide();
        ui::Form::Free(editor);
        throw;
    }
    editor->Hide();
    ui::Form::Free(editor);
}

void TFormm::SpeedButton3Click(ui::Component&) {
    StartWithList = SpeedButton3->Down();
}
