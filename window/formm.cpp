/*
 * Builds the player window from its design, connects it to the player component and runs the
 * transport buttons. The constructor publishes the handlers by name and then reads the design;
 * Loaded fills the control pointers, which FormCreate needs to set up MPlayer. The first
 * activation of a showing runs StartUp, and closing stops the autostart timer and unloads the
 * decoder. The button handlers act on MPlayer first and call ShowTransport afterwards, so that the
 * buttons and the indicator follow what the component did.
 */
#include "formm.h"

#include "playlist/host_dir.h"
#include "playlist/playlist_editor.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "slider/slider_module.h"
#include "sys/files.h"
#include "sys/win_path.h"
#include "ui/application.h"
#include "ui/class_builder.h"
#include "ui/combo_box.h"
#include "ui/file_dialog.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

#include <stdexcept>

namespace {

// The cast gives null for a missing name and for a component of another type alike, so both raise
// the same error. A pointer that is returned is therefore never null.
template <class T> T* Find(ui::Component& owner, const char* name) {
    auto* found = dynamic_cast<T*>(owner.FindComponent(name));
    if (!found) throw std::logic_error(std::string("the player window's design has no ") + name);
    return found;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for every
// caller.
const ui::ClassInfo& TFormm::StaticClass() {
    static const ui::ClassInfo info =
        ui::ClassBuilder<TFormm>("TFormm", &ui::Form::StaticClass()).Build();
    return info;
}

TFormm::TFormm(ui::Component* owner, window::PlayerState& state)
    : Form(owner), m_state(state), m_tracks(state.tracks) {
    // The design's classes of the system's own, known to the form reader.
    slider::RegisterSliderClasses();
    TQuavelPlayer::StaticClass();
    // Must come before the design is read: FormCreate already runs inside this constructor and has
    // to be found by its name.
    PublishHandlers();
    CreateFromResource();
}

TFormm::~TFormm() {
    // Called while the object is still a whole TFormm. In the base destructor the members declared
    // here would be gone, and virtual calls would no longer reach this class.
    BeforeDestruction();
}

// Ties each handler to the name the design knows it by. The names are plain text, so the compiler
// does not notice when a renamed method or a changed design no longer agrees with them.
void TFormm::PublishHandlers() {
    using Notify = void(ui::Component&);
    // Wraps a member function taking just the sender, so that each such event needs only its name
    // and method pointer.
    auto notify = [this](const char* name, void (TFormm::*handler)(ui::Component&)) {
        PublishHandler<Notify>(name, [this, handler](ui::Component& s) { (this->*handler)(s); });
    };
    notify("FormCreate", &TFormm::FormCreate);
    notify("FormActivate", &TFormm::FormActivate);
    notify("FormDestroy", &TFormm::FormDestroy);
    notify("PlayBtnClick", &TFormm::PlayBtnClick);
    notify("PauseBtnClick", &TFormm::PauseBtnClick);
    notify("StopBtnClick", &TFormm::StopBtnClick);
    notify("SpeedButton5Click", &TFormm::SpeedButton5Click);
    notify("OpenBtnClick", &TFormm::OpenBtnClick);
    notify("SpeedButton4Click", &TFormm::SpeedButton4Click);
    notify("SpeedButton3Click", &TFormm::SpeedButton3Click);
    notify("Timer2Timer", &TFormm::Timer2Timer);
    notify("edit1Change", &TFormm::edit1Change);
    notify("MPlayerPlayEnd", &TFormm::MPlayerPlayEnd);
    notify("Slider1Change", &TFormm::Slider1Change);
    notify("SpeedButton1Click", &TFormm::SpeedButton1Click);
    notify("SpeedButton2Click", &TFormm::SpeedButton2Click);
    notify("edit1StartDrag", &TFormm::edit1StartDrag);
    // Events with further arguments spell out their signature. Reference parameters, such as the
    // close action here or the accept flag of edit1DragOver, pass through the lambda uncopied, so
    // the handler can change the caller's value.
    PublishHandler<void(ui::Component&, ui::CloseAction&)>(
        "FormClose", [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); });
    PublishHandler<void(std::int32_t, std::int32_t)>(
        "MPlayerPosUpdate",
        [this](std::int32_t pos, std::int32_t len) { MPlayerPosUpdate(pos, len); });
    PublishHandler<void(ui::Component&, ui::MouseButton, ui::ShiftState, int, int)>(
        "Panel1MouseDown", [this](ui::Component& s, ui::MouseButton b, ui::ShiftState k, int x,
                                  int y) { Panel1MouseDown(s, b, k, x, y); });
    PublishHandler<void(ui::Component&, ui::ShiftState, int, int)>(
        "Panel1MouseMove",
        [this](ui::Component& s, ui::ShiftState k, int x, int y) { Panel1MouseMove(s, k, x, y); });
    PublishHandler<void(ui::Component&, ui::MouseButton, ui::ShiftState, int, int)>(
        "Panel1MouseUp", [this](ui::Component& s, ui::MouseButton b, ui::ShiftState k, int x,
                                int y) { Panel1MouseUp(s, b, k, x, y); });
    PublishHandler<void(ui::Component&, ui::Component&, int, int, ui::DragState, bool&)>(
        "edit1DragOver", [this](ui::Component& s, ui::Component& src, int x, int y,
                                ui::DragState st, bool& a) { edit1DragOver(s, src, x, y, st, a); });
    PublishHandler<void(ui::Component&, ui::Component&, int, int)>(
        "edit1DragDrop", [this](ui::Component& s, ui::Component& src, int x, int y) {
            edit1DragDrop(s, src, x, y);
        });
}

void TFormm::Loaded() {
    Form::Loaded();
    BindComponents();
}

// Stops with an error at the first control that is missing or of the wrong type; the pointers
// after it then stay null. A control added to the design and used in code needs its line here.
void TFormm::BindComponents() {
    Panel1 = Find<ui::Panel>(*this, "Panel1");
    Panel2 = Find<ui::Panel>(*this, "Panel2");
    OpenBtn = Find<ui::GlyphButton>(*this, "OpenBtn");
    StopBtn = Find<ui::GlyphButton>(*this, "StopBtn");
    PlayBtn = Find<ui::GlyphButton>(*this, "PlayBtn");
    PauseBtn = Find<ui::GlyphButton>(*this, "PauseBtn");
    SpeedButton1 = Find<ui::GlyphButton>(*this, "SpeedButton1");
    SpeedButton2 = Find<ui::GlyphButton>(*this, "SpeedButton2");
    SpeedButton3 = Find<ui::GlyphButton>(*this, "SpeedButton3");
    SpeedButton4 = Find<ui::GlyphButton>(*this, "SpeedButton4");
    SpeedButton5 = Find<ui::GlyphButton>(*this, "SpeedButton5");
    ShadowLabel1 = Find<ui::ShadowLabel>(*this, "ShadowLabel1");
    edit1 = Find<ui::ComboBox>(*this, "edit1");
    Label2 = Find<ui::Label>(*this, "Label2");
    Label3 = Find<ui::Label>(*this, "Label3");
    Label4 = Find<ui::Label>(*this, "Label4");
    Label5 = Find<ui::Label>(*this, "Label5");
    LengthLabel = Find<ui::Label>(*this, "LengthLabel");
    Image1 = Find<ui::Picture>(*this, "Image1");
    Image2 = Find<ui::Picture>(*this, "Image2");
    Image3 = Find<ui::Picture>(*this, "Image3");
    Image4 = Find<ui::Picture>(*this, "Image4");
    Image5 = Find<ui::Picture>(*this, "Image5");
    Slider1 = Find<TSlider>(*this, "Slider1");
    MPlayer = Find<TQuavelPlayer>(*this, "MPlayer");
    OpenDialog1 = Find<ui::OpenDialog>(*this, "OpenDialog1");
    Timer2 = Find<ui::Timer>(*this, "Timer2");
}

void TFormm::FormCreate(ui::Component&) {
    const std::string program = sys::MainModulePath();
    playlist::SetHostDir(sys::HostFolderOf(program));
    // The decoder's folder has to be set before LoadDecoder is called.
    MPlayer->SetPathToDLL(sys::FolderPart(program));
    MPlayer->LoadDecoder();
    // The Context that OpenFileStream fills in is the pointer the other stream callbacks get back
    // as their first argument, until CloseFileStream deletes it. The lambdas hold a bare pointer
    // to this window, so they must not be called once it is gone.
    MPlayer->OnOpenStream = [this](bool& n, void*& c) { OpenFileStream(n, c); };
    MPlayer->OnCloseStream = [this](void* c) { CloseFileStream(c); };
    MPlayer->OnRestartStream = [this](void* c, bool& r) { RestartFileStream(c, r); };
    MPlayer->OnReadStream = [this](void* c, void* b, std::int32_t n, std::int32_t& read, bool& r) {
        ReadFileStream(c, b, n, read, r);
    };
    MPlayer->OnSeekStream = [this](void* c, std::int32_t n, std::int32_t m, std::int32_t& r) {
        SeekFileStream(c, n, m, r);
    };
    MPlayer->OnGetStreamSize = [this](void* c, std::int32_t& r) { GetFileStreamSize(c, r); };
    MPlayer->OnStreamReplaced = [this](ui::Component& s) { MPlayerStreamReplaced(s); };
}

void TFormm::FormActivate(ui::Component&) {
    // The window becomes the active one also when the playlist editor it
    // owns closes: the start-up sequence belongs to the first activation of
    // each showing only.
    if (m_startedThisShowing) return;
    // Set before StartUp runs, so that an activation arriving during it, or after it has thrown,
    // does not begin the sequence again.
    m_startedThisShowing = true;
    StartUp();
}

void TFormm::FormClose(ui::Component&, ui::CloseAction&) {
    // Lets the next showing of the same window run the start-up sequence again.
    m_startedThisShowing = false;
    // A window closed before its autostart came starts nothing afterwards.
    Timer2->SetEnabled(false);
    // Comes before the decoder is unloaded, because the volume may have to be reached through the
    // decoder library's handles.
    TakeDueDeviceVolume();
    MPlayer->UnloadDecoder();
    ui::Application::Instance().SetOwnerWindow(0);
}

void TFormm::FormDestroy(ui::Component&) {
    ui::Application::Instance().ProcessMessages();
}

// Sets the buttons from the state alone, then the indicator. Paused, for example, enables Play and
// Stop but not Pause, so a paused track is resumed with Play. Ready leaves the indicator and the
// slider as they are, which lets the caller choose the word, as RewindList does with "Eof".
void TFormm::ShowTransport(Transport state) {
    PlayBtn->SetEnabled(state != Transport::Playing);
    PauseBtn->SetEnabled(state == Transport::Playing);
    // A paused track is still under way.
    StopBtn->SetEnabled(state == Transport::Playing || state == Transport::Paused);
    switch (state) {
    case Transport::Playing:
        Image1->Show();
        Label3->Hide();
        break;
    case Transport::Paused:
        ShowPlayState("Wait");
        break;
    case Transport::Stopped:
        ShowPlayState("Stop");
        Slider1->SetValue(0);
        break;
    case Transport::Ready:
        break;
    }
}

void TFormm::ShowPlayState(const char* word) {
    Image1->Hide();
    Label3->SetCaption(word);
    Label3->Show();
}

void TFormm::PlayBtnClick(ui::Component&) {
    // The device opened for the track takes the player's volume.
    TakeDueDeviceVolume();
    // A paused track goes on from where it stands; only a track that is not paused goes through
    // Play and the handling of an early end.
    if (MPlayer->Paused()) {
        MPlayer->Pause(false);
    } else {
        // The start's own first tick may find the track ended already and
        // raise the end inside Play; that end is handled once the window
        // shows the start, as if the next tick had found it.
        m_starting = true;
        try {
            MPlayer->Play();
        } catch (...) {
            // Both flags are cleared on failure. If m_starting stayed set, MPlayerPlayEnd would
            // only note later ends and the list would stop advancing.
            m_starting = m_endAtStart = false;
            throw;
        }
        m_starting = false;
    }
    ShowTransport(Transport::Playing);
    if (m_endAtStart) {
        // Cleared before the call, because MPlayerPlayEnd can open the next entry and enter
        // PlayBtnClick again, which may set the flag anew for that track.
        m_endAtStart = false;
        MPlayerPlayEnd(*MPlayer);
    }
}

void TFormm::PauseBtnClick(ui::Component&) {
    MPlayer->Pause(!MPlayer->Paused());
    // The state is read again after the switch, so the window shows what the component reports and
    // not what was asked of it.
    ShowTransport(MPlayer->Paused() ? Transport::Paused : Transport::Playing);
}

void TFormm::StopBtnClick(ui::Component&) {
    try {
        MPlayer->Stop();
    } catch (...) {
        // The buttons show the stop even when the component refuses it (the
        // track has just ended); its end comes next.
        ShowTransport(Transport::Ready);
        throw;
    }
    ShowTransport(Transport::Stopped);
}

void TFormm::MPlayerStreamReplaced(ui::Component&) {
    // The window shows the stop state; Play opens its own track again.
    ShowTransport(Transport::Stopped);
}

void TFormm::SpeedButton5Click(ui::Component&) {
    // CloseDlg can come while the playlist editor shows over the window: the
    // editor then closes first, as with its Cancel button, and its modal loop
    // ends before the window's own.
    for (ui::Component* owned : Components())
        if (auto* editor = dynamic_cast<TPlaylistEditor*>(owned); editor && editor->Modal())
            editor->SetModalResult(ui::ModalResult::Cancel);
    // Saved before Close, since FormClose unloads the decoder. An error raised here skips Close,
    // and the window stays open.
    SaveSettings();
    Close();
}
