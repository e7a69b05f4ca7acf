#pragma once

#include "player_state.h"
#include "ui/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TPlaylistEditor;
class TQuavelPlayer;
class TSlider;

namespace ui {
class ComboBox;
class GlyphButton;
class Label;
class OpenDialog;
class Panel;
class Picture;
class ShadowLabel;
class Timer;
} // namespace ui

namespace sys {
class FileStream;
}

namespace settings {
struct ReadValues;
}

// The player window: a borderless 209 x 107 panel with the track display,
// the transport buttons, the playlist editor and exit buttons, the volume
// buttons and the start-with toggle. It is read from its design (resource
// TFORMM) and owns its controls, the player component MPlayer, the open
// dialog OpenDialog1 and the one-shot autostart timer Timer2.
//
// Create it with `new TFormm(owner, state)`, `state` being the library's
// one PlayerState, which outlives the window: the creation step (FormCreate) runs
// inside the constructor; an error there is shown in the error box and the
// window is still made. Destroy it with ui::Form::Free (or delete). Every
// handler runs on the UI thread; an error escaping one reaches the error
// box through the platform, and the window keeps running.
class TFormm : public ui::Form {
public:
    TFormm(ui::Component* owner, window::PlayerState& state);
    ~TFormm() override;

    static const ui::ClassInfo& StaticClass();
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    // Window events.
    void FormCreate(ui::Component& Sender);
    void FormActivate(ui::Component& Sender);
    void FormClose(ui::Component& Sender, ui::CloseAction& Action);
    void FormDestroy(ui::Component& Sender);

    // Transport and exit; SpeedButton5Click is also the action of CloseDlg.
    void PlayBtnClick(ui::Component& Sender);
    void PauseBtnClick(ui::Component& Sender);
    void StopBtnClick(ui::Component& Sender);
    void SpeedButton5Click(ui::Component& Sender);

    // Files, lists and the playlist editor.
    void OpenBtnClick(ui::Component& Sender);
    void SpeedButton4Click(ui::Component& Sender);
    void SpeedButton3Click(ui::Component& Sender);
    void Timer2Timer(ui::Component& Sender);
    void edit1Change(ui::Component& Sender);
    void MPlayerPlayEnd(ui::Component& Sender);
    // Another player window opened the decoder's one stream over this one's.
    void MPlayerStreamReplaced(ui::Component& Sender);

    // What the transport shows: which of Play, Pause and Stop can be pressed,
    // and the play-state indicator (Image1's picture, or Label3's word).
    enum class Transport {
        Playing, // Pause and Stop; the picture
        Paused,  // Play and Stop; "Wait"
        Stopped, // Play; "Stop", and the slider at its start
        Ready,   // Play, a track open and not started; the indicator stays
    };
    void ShowTransport(Transport state);
    // Label3 shows the word in place of Image1's picture.
    void ShowPlayState(const char* word);

    // The display and seeking.
    void OpenTrack();
    // Label2 := the track line, cut at the inner edge of the display.
    void ShowTrackLine(const std::string& line);
    // The display of a stopped player with no track open: the play-state
    // indicator says "Stop", the figures show their design texts.
    void ShowNothingOpen();
    void MPlayerPosUpdate(std::int32_t Pos, std::int32_t Len);
    void Slider1Change(ui::Component& Sender);

    // Volume.
    void SpeedButton1Click(ui::Component& Sender);
    void SpeedButton2Click(ui::Component& Sender);

    // Moving the window, from Panel1 and Slider1.
    void Panel1MouseDown(ui::Component& Sender, ui::MouseButton Button, ui::ShiftState Shift, int X,
                         int Y);
    void Panel1MouseMove(ui::Component& Sender, ui::ShiftState Shift, int X, int Y);
    void Panel1MouseUp(ui::Component& Sender, ui::MouseButton Button, ui::ShiftState Shift, int X,
                       int Y);
    void edit1StartDrag(ui::Component& Sender);
    void edit1DragOver(ui::Component& Sender, ui::Component& Source, int X, int Y,
                       ui::DragState State, bool& Accept);
    void edit1DragDrop(ui::Component& Sender, ui::Component& Source, int X, int Y);

    // Settings in the registry; SaveSettings raises sys::RegistryError when a
    // value cannot be written.
    void LoadSettings();
    void SaveSettings();

    // The file stream handlers offered to MPlayer's stream events.
    void OpenFileStream(bool& Nonseekable, void*& Context);
    void CloseFileStream(void* Context);
    void RestartFileStream(void* Context, bool& res);
    void ReadFileStream(void* Context, void* read_buffer, std::int32_t nNumberOfBytesToRead,
                        std::int32_t& nNumberOfBytesRead, bool& res);
    void SeekFileStream(void* Context, std::int32_t numbytes, std::int32_t MoveMethod,
                        std::int32_t& res);
    void GetFileStreamSize(void* Context, std::int32_t& res);

    void Loaded() override;

    // The controls and components of the design.
    ui::Panel* Panel1 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::GlyphButton* OpenBtn = nullptr;
    ui::GlyphButton* StopBtn = nullptr;
    ui::GlyphButton* PlayBtn = nullptr;
    ui::GlyphButton* PauseBtn = nullptr;
    ui::GlyphButton* SpeedButton1 = nullptr;
    ui::GlyphButton* SpeedButton2 = nullptr;
    ui::GlyphButton* SpeedButton3 = nullptr;
    ui::GlyphButton* SpeedButton4 = nullptr;
    ui::GlyphButton* SpeedButton5 = nullptr;
    ui::ShadowLabel* ShadowLabel1 = nullptr;
    ui::ComboBox* edit1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::Label* Label5 = nullptr;
    ui::Label* LengthLabel = nullptr;
    ui::Picture* Image1 = nullptr;
    ui::Picture* Image2 = nullptr;
    ui::Picture* Image3 = nullptr;
    ui::Picture* Image4 = nullptr;
    ui::Picture* Image5 = nullptr;
    TSlider* Slider1 = nullptr;
    TQuavelPlayer* MPlayer = nullptr;
    ui::OpenDialog* OpenDialog1 = nullptr;
    ui::Timer* Timer2 = nullptr;

    // Per-window fields.
    std::uint32_t SavedVolume = 0; // the device volume found at start-up
    std::uint32_t Volume = 0;      // the player's own volume
    std::string StartFile;         // the file to start with
    bool PosUpdating = false;      // the window itself moves the slider

private:
    void PublishHandlers();
    void BindComponents();
    // The autostart's work, shared with edit1Change.
    void StartSavedFile();
    // The start-up sequence, once per showing: the settings, then the start
    // file alone or the entries of the playlist file.
    void StartUp();
    void StartWithFile();
    void StartWithList();
    // The steps of the end of a track: the next entry plays, or after the
    // last entry 0 is opened and waits.
    void PlayNextEntry();
    void RewindList();
    // The steps of LoadSettings: the values read, a place on a screen, the
    // device's volume taken or set.
    void ApplySettings(const settings::ReadValues& saved);
    void KeepOnScreen();
    void TakeDeviceVolume(bool volumeSaved);
    // LoadSettings leaves the device's volume to a window timer: a tick
    // comes only once nothing is left to paint, so the window shows without
    // waiting for the device. Whatever needs the volume before the tick
    // (Play, the volume buttons, SaveSettings, closing) takes it at once.
    void TimerTick(int number) override;
    void TakeDueDeviceVolume();
    // OpenTrack for the start-up sequence, noting a failure for the autostart.
    void OpenStartTrack();
    // Plays through the entries of the playlist file (list mode holds when
    // it cannot be read, which raises the file error); edit1 shows them.
    void OpenListFile(const std::string& path);
    // After the editor's OK: its list, named from its file's folder, becomes
    // the track list, and entry 0 the open track.
    void TakeEditedList(const TPlaylistEditor& editor);
    // The editor's modal run over the track list (SpeedButton4Click).
    void EditList(TPlaylistEditor& editor);
    // edit1 shows the track list: its entries, and the current one as text.
    void ShowTrackList();
    // Makes entry `index` of the track list the current one: edit1's text,
    // the track line and the stream name.
    void SelectEntry(std::int32_t index);
    // The volume of wave-out device 0, by its number; where the device
    // refuses that, through the decoder library's handles (MPlayer).
    std::optional<std::uint32_t> DeviceVolume();
    void SetDeviceVolume(std::uint32_t volume);

    window::PlayerState& m_state;
    window::TrackList& m_tracks;
    bool m_startedThisShowing = false;
    // From LoadSettings until the device's volume is taken: whether a
    // volume was saved.
    std::optional<bool> m_deviceVolumeDue;
    // The start-up sequence reported that its track cannot be opened: the
    // autostart does not open it a second time.
    bool m_startOpenFailed = false;
    // PlayBtnClick is inside the component's Play; an end raised there waits for it.
    bool m_starting = false;
    bool m_endAtStart = false;
};
