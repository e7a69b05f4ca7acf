// The player window as its design makes it, and its creation step.
#include "window_fixture.h"

#include "playlist/host_dir.h"
#include "quavel_player.h"
#include "slider/slider.h"
#include "ui/combo_box.h"
#include "ui/file_dialog.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

namespace test {
namespace {

// Builds the player window and compares it with literal figures for its design, then with what the
// creation step adds. Each test starts from Create or Show, after which form points at the new
// window. The design tests only read properties, and the later tests look at how the decoder is
// loaded. A test that changes the host's surroundings does so before the window is made, because
// creation reads the module path and loads the decoder at once.
struct ControlCase {
    const char* name;
    const char* kind;
    const char* parent;
    ui::Rect bounds; // left, top, right, bottom
    bool visible;
    bool enabled;
};

TEST_F(WindowTest, DesignPlacesEveryControl) {
    Create();
    // Bounds are edges in the parent's coordinates, not sizes: OpenBtn's {8, 72, 29, 84} is 21
    // wide and 12 high, and Image1's top of 4 counts from the top of Panel2. Image2 to Image5
    // share one rectangle and only Image2 is visible, so exactly one of the four shows before a
    // track is opened.
    const ControlCase cases[] = {
        {"Panel1", "Panel", "Formm", {0, 0, 209, 107}, true, true},
        {"OpenBtn", "GlyphButton", "Panel1", {8, 72, 29, 84}, true, true},
        {"StopBtn", "GlyphButton", "Panel1", {29, 72, 50, 84}, true, false},
        {"PlayBtn", "GlyphButton", "Panel1", {50, 72, 71, 84}, true, false},
        {"PauseBtn", "GlyphButton", "Panel1", {71, 72, 92, 84}, true, false},
        {"SpeedButton4", "GlyphButton", "Panel1", {111, 72, 152, 84}, true, true},
        {"SpeedButton5", "GlyphButton", "Panel1", {160, 72, 201, 84}, true, true},
        {"ShadowLabel1", "TShadowLabel", "Panel1", {8, 88, 137, 101}, true, true},
        {"SpeedButton2", "GlyphButton", "Panel1", {160, 88, 180, 100}, true, true},
        {"SpeedButton1", "GlyphButton", "Panel1", {181, 88, 201, 100}, true, true},
        {"SpeedButton3", "GlyphButton", "Panel1", {141, 88, 153, 100}, true, true},
        {"edit1", "ComboBox", "Panel1", {8, 44, 201, 65}, true, true},
        {"Panel2", "Panel", "Panel1", {8, 12, 201, 65}, true, true},
        {"Image1", "Picture", "Panel2", {10, 4, 41, 21}, false, true},
        {"Label4", "Label", "Panel2", {98, 6, 137, 21}, true, true},
        {"Label5", "Label", "Panel2", {144, 6, 185, 21}, true, true},
        {"Slider1", "TSlider", "Panel2", {2, 16, 169, 33}, true, true},
        {"Image2", "Picture", "Panel2", {169, 22, 189, 32}, true, true},
        {"Image3", "Picture", "Panel2", {169, 22, 189, 32}, false, true},
        {"Image4", "Picture", "Panel2", {169, 22, 189, 32}, false, true},
        {"Image5", "Picture", "Panel2", {169, 22, 189, 32}, false, true},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives null for an unknown name and also for a component that is no control. The
        // ASSERT then ends the whole test, so nothing below dereferences null.
        auto* control = dynamic_cast<ui::Control*>(form->FindComponent(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassType().name, c.kind);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), c.parent);
        EXPECT_EQ(control->BoundsRect(), c.bounds);
        EXPECT_EQ(control->Visible(), c.visible);
        EXPECT_EQ(control->Enabled(), c.enabled);
    }
    // Labels that follow their texts start at their design places.
    const std::pair<ui::Label*, ui::Point> labels[] = {
        {form->Label3, {8, 6}}, {form->LengthLabel, {40, 6}}, {form->Label2, {10, 32}}};
    // Only the corner is compared, since the width changes with the caption. The outer parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    for (const auto& [label, at] : labels)
        EXPECT_EQ((ui::Point{label->Left(), label->Top()}), at) << label->Name();
}

TEST_F(WindowTest, DesignTextsHintsAndFonts) {
    Create();
    EXPECT_EQ(form->Caption(), "Korvel-soft");
    EXPECT_EQ(form->BorderStyle(), ui::FormBorderStyle::None);
    EXPECT_EQ(form->ClientWidth(), 209);
    EXPECT_EQ(form->ClientHeight(), 107);
    EXPECT_EQ((ui::Point{form->Left(), form->Top()}), (ui::Point{279, 65}));
    EXPECT_EQ(form->GetFont().name, "MS Sans Serif");
    EXPECT_EQ(form->GetFont().height, 11);

    const std::pair<ui::Control*, const char*> hints[] = {
        {form->OpenBtn, "Открыть файл (файллист)"},
        {form->StopBtn, "Стоп"},
        {form->PlayBtn, "Поехали"},
        {form->PauseBtn, "Временный стоп"},
        {form->SpeedButton4, "Редактировать плэй-лист"},
        {form->SpeedButton5, "С вещами на выход"},
        {form->SpeedButton2, "Регулировка громкости"},
        {form->SpeedButton1, "Регулировка громкости"},
        {form->SpeedButton3, "При автостарте запускать:\r\nОтжато - файл, нажато - лист"},
    };
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->Hint(), hint) << button->Name();
        EXPECT_TRUE(button->ShowHint()) << button->Name();
    }
    const std::pair<ui::Label*, const char*> captions[] = {
        {form->Label3, "Stop"},    {form->LengthLabel, "Len"},
        {form->Label4, "KHz"},     {form->Label5, "KBit/s"},
        {form->Label2, "NO FILE"}, {form->ShadowLabel1, "Quavel      Korvel-soft"},
    };
    for (const auto& [label, caption] : captions)
        EXPECT_EQ(label->Caption(), caption) << label->Name();
    EXPECT_EQ(form->Label3->GetFont().name, "Small Fonts");
    EXPECT_EQ(form->Label3->GetFont().height, 8);
    EXPECT_EQ(form->Label3->GetFont().color, ui::colors::Yellow);
    EXPECT_EQ(form->LengthLabel->GetFont().height, 9);
    EXPECT_EQ(form->Label4->GetFont().color, ui::colors::Lime);
    EXPECT_EQ(form->Label4->Alignment(), ui::TextAlignment::Right);
    EXPECT_EQ(form->Label2->GetFont().height, 13);
    EXPECT_EQ(form->ShadowLabel1->Alignment(), ui::TextAlignment::Center);
    EXPECT_EQ(form->Panel2->GetColor(), ui::colors::Black);
    EXPECT_EQ(form->Panel1->GetColor(), ui::colors::Silver);

    // Every glyph button but the toggle has a normal and a greyed image.
    for (ui::GlyphButton* b :
         {form->OpenBtn, form->StopBtn, form->PlayBtn, form->PauseBtn, form->SpeedButton1,
          form->SpeedButton2, form->SpeedButton4, form->SpeedButton5}) {
        EXPECT_EQ(b->NumGlyphs(), 2) << b->Name();
        EXPECT_FALSE(b->Glyph().Empty()) << b->Name();
    }
    // These settings make the button a toggle: a positive group lets it stay down, and AllowAllUp
    // lets the next press release it. It starts up, which its hint gives as the file and not the
    // list.
    EXPECT_GT(form->SpeedButton3->GroupIndex(), 0);
    EXPECT_TRUE(form->SpeedButton3->AllowAllUp());
    EXPECT_FALSE(form->SpeedButton3->Down());
    // Picture sizes are those of the images, not of the controls: Image1 is 31 by 17 on the panel
    // but holds a 9 by 13 picture, and Image2 is 20 wide with a picture 11 wide.
    EXPECT_EQ(form->Image1->GetPicture().Width(), 9);
    EXPECT_EQ(form->Image1->GetPicture().Height(), 13);
    EXPECT_EQ(form->Image2->GetPicture().Width(), 11);
    EXPECT_EQ(form->Image3->GetPicture().Width(), 13);
}

TEST_F(WindowTest, DesignComponentsAndTabOrder) {
    Create();
    const TQuavelPlayer& p = *form->MPlayer;
    EXPECT_TRUE(p.Seekable());
    EXPECT_FALSE(p.FromStream());
    EXPECT_EQ(p.PlayerPriority(), TPlayPriority::Normal);
    EXPECT_TRUE(p.UseTimer());
    // The display tests advance the clock by this same 500 to get the next position update, so the
    // two figures belong together.
    EXPECT_EQ(p.TimerFreq(), 500);
    EXPECT_FALSE(p.AutoPlay());
    EXPECT_EQ(p.OutputDevice(), TOutputDevice::wavemapper);
    EXPECT_EQ(p.WaveDeviceNum(), 0);
    EXPECT_EQ(p.StartPos(), 0);
    // This holds only until a track is opened: OpenTrack replaces it, even for a track of 5 ms,
    // where the slider's maximum of 100 is taken.
    EXPECT_EQ(p.EndPos(), 13000);
    EXPECT_TRUE(p.OnPosUpdate.Assigned());
    EXPECT_TRUE(p.OnPlayEnd.Assigned());

    const ui::OpenDialog& d = *form->OpenDialog1;
    EXPECT_EQ(d.DefaultExt(), "mp3");
    EXPECT_EQ(d.Filter(), "mp3 (файл MPEG-формата)|*.mp3|m3u (список файлов)|*.m3u");
    using O = ui::FileDialogOption;
    // The mask is compared whole, so a missing option fails and so does an extra one.
    EXPECT_EQ(d.Options(), static_cast<std::uint32_t>(O::HideReadOnly) |
                               static_cast<std::uint32_t>(O::PathMustExist) |
                               static_cast<std::uint32_t>(O::FileMustExist));
    // The tests of closing count on this interval: advancing by 100 stays before the autostart,
    // and advancing by 700 goes past it.
    EXPECT_EQ(form->Timer2->Interval(), 600);
    EXPECT_TRUE(form->Timer2->Enabled());

    EXPECT_EQ(form->edit1->TabOrder(), 0);
    EXPECT_EQ(form->Panel2->TabOrder(), 1);
    EXPECT_EQ(form->edit1->ItemHeight(), 13);
    EXPECT_EQ(form->edit1->GetDragMode(), ui::DragMode::Automatic);
    EXPECT_EQ(form->edit1->DragCursor(), ui::cursors::Help);
    EXPECT_EQ(form->edit1->GetColor(), ui::Color::System(ui::SystemColor::TooltipBackground));
    // edit1 lies under the display panel, which was made after it.
    const auto& children = form->Panel1->Controls();
    // Both searches run over the same container, so the two iterators can be compared. The order
    // matters because edit1's rectangle lies wholly inside Panel2's.
    auto place = [&](ui::Control* c) { return std::find(children.begin(), children.end(), c); };
    EXPECT_LT(place(form->edit1), place(form->Panel2));

    EXPECT_EQ(form->Slider1->EdgeSize(), 1);
    EXPECT_EQ(form->Slider1->NumThumbStates(), 2);
    EXPECT_EQ(form->Slider1->MaxValue(), 100);
    EXPECT_EQ(form->Slider1->Increment(), 10);
}

TEST_F(WindowTest, DesignSliderImagesAreTheWindowsOwn) {
    Create();
    TSlider& s = *form->Slider1;
    // Slots 0 and 1 (the horizontal thumb and ruler) hold the window's images.
    EXPECT_EQ(s.UserImages(), 0x03);
    const struct {
        const char* slot;
        const ui::Bitmap& image;
        int width, height;
    } images[] = {{"thumb", s.ImageHThumb(), 20, 10}, {"ruler", s.ImageHRuler(), 10, 10}};
    for (const auto& i : images) {
        SCOPED_TRACE(i.slot);
        EXPECT_EQ(i.image.Width(), i.width);
        EXPECT_EQ(i.image.Height(), i.height);
        EXPECT_EQ(i.image.Depth(), ui::PixelDepth::Bits4);
    }
}

TEST_F(WindowTest, CreationLoadsTheDecoderFromTheHostFolder) {
    Create();
    EXPECT_EQ(playlist::HostDir(), "c:\\prog\\");
    EXPECT_EQ(form->MPlayer->PathToDLL(), "c:\\prog\\");
    EXPECT_TRUE(form->MPlayer->IsLibraryLoaded());
    // Calling back() on an empty vector is undefined, so an empty log has to end the test here.
    ASSERT_FALSE(env.Services().LoadRequests().empty());
    EXPECT_EQ(env.Services().LoadRequests().back(), "c:\\prog\\mpegdll.dll");
    // The stream handlers depend on the load: when the decoder is missing, OnOpenStream stays
    // unassigned.
    EXPECT_TRUE(form->MPlayer->OnOpenStream.Assigned());
    EXPECT_TRUE(form->MPlayer->OnReadStream.Assigned());
    EXPECT_TRUE(form->MPlayer->OnGetStreamSize.Assigned());
    EXPECT_TRUE(TakeErrors().empty());
}

// The folder of c:\quavel.exe is c:\, which already ends in a separator, and HostDir still adds
// its own. PathToDLL holds a single one, so the two strings differ here although they agree for
// c:\prog\.
TEST_F(WindowTest, HostInTheRootOfADriveGivesTwoSeparators) {
    env.Services().HostFiles().SetMainModulePath("c:\\quavel.exe");
    Create();
    EXPECT_EQ(playlist::HostDir(), "c:\\\\");
    EXPECT_EQ(form->MPlayer->PathToDLL(), "c:\\");
}

TEST_F(WindowTest, MissingDecoderIsReportedAndTheWindowStillShows) {
    // The module has to go before Show, which creates the window and thereby asks for the decoder.
    // The failure is reported once and does not stop creation.
    env.Services().UnregisterModule("mpegdll.dll");
    Show();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Can't load MPEG library."});
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->MPlayer->OnOpenStream.Assigned());
    EXPECT_FALSE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_FALSE(form->PauseBtn->Enabled());
}

} // namespace
} // namespace test
