// What the player window plays and in which order: the start-up sequence,
// the autostart, the Open button, the step to the next list entry, the
// hand-off to and from the playlist editor, the start-with toggle.
#include "formm.h"
#include "path_parts.h"
#include "playlist/host_dir.h"
#include "playlist/playlist_editor.h"
#include "playlist/playlist_file.h"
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

namespace {
std::int32_t CountOf(const std::vector<std::string>& entries) {
    return static_cast<std::int32_t>(entries.size());
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}
} // namespace

std::vector<std::string> TFormm::ReadPlaylistForPlayback(const std::string& path) {
    std::optional<std::string> bytes = sys::ReadWholeFile(path);
    if (!bytes) throw sys::FileOpenError(path);
    // Blank lines and comment lines ("#...", the extended form's header and
    // information lines) name no track.
    std::vector<std::string> entries;
    for (std::string& line : playlist::PlaylistTextLines(*bytes))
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
    Label2->SetCaption(window::TrackLine(index, entry));
    MPlayer->SetStreamName(StreamNameFor(window::EntryPath(CurrentDir, entry)));
}

void TFormm::StartUp() {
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
        Label2->SetCaption(window::TrackLine(0, Entry(0)));
        ListIndex = 0;
        MPlayer->SetStreamName(StreamNameFor(StartFile));
        OpenTrack();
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
    OpenTrack();
}

void TFormm::StartSavedFile() {
    if (StartFile.empty() || !sys::FileExists(StartFile)) return;
    MPlayer->SetStreamName(StreamNameFor(StartFile));
    OpenTrack();
    PlayBtnClick(*this);
}

void TFormm::Timer2Timer(ui::Component&) {
    Timer2->SetEnabled(false);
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
    if (ui::UpperCaseAscii(window::ExtensionOf(path)) == ".M3U") {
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
        OpenTrack();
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
    playlist::WriteHandOffFile(edit1->Items());
    TPlaylistEditor* editor = new TPlaylistEditor(this);
    try {
        editor->Repaint();
        editor->SetPlaylistName(PlayListFile);
        if (editor->ShowModal() == ui::ModalResult::Ok) {
            // Failures around the hand-off file are not reported: the list
            // then stays as it was.
            if (std::optional<std::vector<std::string>> entries = playlist::ReadHandOffFile()) {
                edit1->SetItems(*entries);
                sys::DeleteFile(handOff);
            }
            PlayListFile = editor->PlaylistName();
            ListIndex = 0;
            edit1->SetText(Entry(0));
            Label2->SetCaption(window::TrackLine(0, edit1->Text()));
            ListMode = true;
            ListCount = edit1->Count();
            // Every entry is taken from the list's folder, where the first
            // one was found; a name without a folder is taken from the
            // process's current folder.
            const std::string folder = window::FolderPart(PlayListFile);
            CurrentDir = folder.empty() ? WithSeparator(sys::CurrentFolder()) : folder;
            MPlayer->SetStreamName(StreamNameFor(window::EntryPath(CurrentDir, edit1->Text())));
            // A failure (no folder, as for "noname.m3u") is ignored.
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
