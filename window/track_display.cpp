// The track display of the player window: opening the current track and
// showing its figures, following the position, seeking on release.
#include "formm.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "sys/file_stream.h"
#include "sys/files.h"
#include "track_texts.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"

#include "ui/picture.h"
#include <algorithm>

void TFormm::OpenTrack() {
    if (edit1->Text().empty()) return;
    // A folder, a device or a pipe would hold the decoder's open, or its
    // reading, for good: only files are opened as tracks.
    const sys::PathKind kind = sys::KindOf(MPlayer->StreamName());
    if (kind == sys::PathKind::Folder || kind == sys::PathKind::Device)
        throw sys::FileOpenError(MPlayer->StreamName());
    MPlayer->OpenStream();
    // The slider refuses a maximum below 10 or equal to its own; the
    // previous one then stays, and with it the length shown and EndPos.
    Slider1->SetMaxValue(MPlayer->StreamLength());
    Slider1->SetValue(0);
    ui::Application::Instance().ProcessMessages();
    const std::int32_t length = Slider1->MaxValue();
    LengthLabel->SetCaption(window::LengthText(length));
    Label4->SetCaption(window::FrequencyText(MPlayer->GetFrequency()));
    Label5->SetCaption(window::BitrateText(MPlayer->GetBitrate()));
    const int shown = window::ChannelModePicture(MPlayer->GetStereoMode());
    if (shown >= 0) {
        ui::Picture* pictures[] = {Image2, Image3, Image4, Image5};
        for (int i = 0; i < 4; ++i)
            pictures[i]->SetVisible(i + 2 == shown);
    }
    MPlayer->SetEndPos(length);
    ShowTransport(Transport::Ready);
}

void TFormm::ShowTrackLine(const std::string& line) {
    Label2->SetTextClip(ui::TextClip::ToArea);
    Label2->SetAutoSize(true);
    Label2->SetCaption(line);
    // The display's bevels take the outermost pixels of Panel2.
    const int bevels = (Panel2->BevelOuter() != ui::BevelCut::None ? 1 : 0) +
                       (Panel2->BevelInner() != ui::BevelCut::None ? 1 : 0);
    const int room = Panel2->ClientWidth() - bevels * Panel2->BevelWidth() - Label2->Left();
    if (Label2->Width() > room) {
        Label2->SetAutoSize(false);
        Label2->SetWidth(std::max(room, 0));
    }
}

void TFormm::ShowNothingOpen() {
    ShowPlayState("Stop");
    LengthLabel->SetCaption("Len");
    Label4->SetCaption("KHz");
    Label5->SetCaption("KBit/s");
}

void TFormm::MPlayerPosUpdate(std::int32_t, std::int32_t) {
    PosUpdating = true;
    try {
        Slider1->SetValue(MPlayer->GetCurrentPos());
    } catch (...) {
        PosUpdating = false;
        throw;
    }
    PosUpdating = false;
}

void TFormm::Slider1Change(ui::Component&) {
    if (PosUpdating) return;
    const std::int32_t mode = MPlayer->GetPlayerMode();
    if (mode == ModePlaying || mode == ModePaused) MPlayer->Seek(Slider1->Value());
}
