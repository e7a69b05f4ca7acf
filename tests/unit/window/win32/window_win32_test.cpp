// The player window on the win32 backend under Wine, with the real decoder
// library beside the test program and its output into a PCM file.
#include "formm.h"
#include "material.h"
#include "quavel_player.h"
#include "settings_schema.h"
#include "slider/slider_module.h"
#include "sys/registry.h"
#include "sys/services.h"
#include "sys/wave_out.h"
#include "test_platform.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the whole player window from settings in the registry to sound in a file, and checks
// labels, buttons, message boxes, stored settings and pixels on the screen. A test first writes
// its start settings with Save, then calls Start, which builds and shows the window that reads
// them; in the other order the window would start without them. Play then goes on while the test
// pumps messages with RunUntil or RunFor, and endedOn collects the ends of play. The registry key
// is shared by the tests, so the fixture deletes it before and after each one.
constexpr const char* kKey = settings::kKey;

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override {
        slider::StartSliderModule();
        sys::CurrentServices().CurrentUserRegistry().DeleteKey(kKey);
    }
    // The window goes before the key, so that settings it has stored are removed as well and do
    // not reach the next test.
    void TearDown() override {
        if (form) ui::Form::Free(form);
        sys::CurrentServices().CurrentUserRegistry().DeleteKey(kKey);
    }
    // Settings that start with a file or a list, keeping the device's volume.
    void Save(const std::string& file, const std::string& list, bool withList) {
        sys::Registry registry;
        // A failed ASSERT here leaves Save, not the test that called it; the test goes on with the
        // failure recorded.
        ASSERT_TRUE(registry.OpenOrCreate(kKey));
        registry.WriteInteger("Left", 30);
        registry.WriteInteger("Top", 40);
        registry.WriteString("start_file", file);
        registry.WriteString("play_list", list);
        // The volume is an unsigned 32-bit number and the registry call takes a signed one, hence
        // the cast. If the volume cannot be read, 0xFFFFFFFF stands in and is stored as -1.
        registry.WriteInteger(
            "start_vol", static_cast<std::int32_t>(sys::WaveOutVolume(0).value_or(0xFFFFFFFFu)));
        registry.WriteInteger("start_list", withList ? 1 : 0);
    }
    // Made and shown, its output going into a PCM file. The file is written
    // as fast as the decoder goes, so a track may end before the first tick
    // of its start. Each end of play is recorded, with the track line it
    // ended on, before the window's own handler runs.
    void Start() {
        form = new TFormm(nullptr, state);
        // Device and file name are set before Show, since the autostart may begin to play once the
        // window is up, and the output has to go to the file from its first sample.
        form->MPlayer->SetOutputDevice(TOutputDevice::pcmfile);
        form->MPlayer->SetOutFilename(Scratch("out.wav"));
        // The window's own handler is copied before it is replaced and is called last, because it
        // may move the track line on to another track. It is called without a check, so the window
        // must have set it by now.
        const ui::NotifyEvent handler = form->MPlayer->OnPlayEnd;
        form->MPlayer->OnPlayEnd = [this, handler](ui::Component& sender) {
            endedOn.push_back(form->Label2->Caption());
            handler(sender);
        };
        form->Show();
    }
    bool RunUntil(const std::function<bool()>& done, unsigned ms) {
        return test::Platform::Get().RunUntil(done, ms);
    }

    window::PlayerState state; // the library's, shared by its windows
    // Null until Start, and again after a test has freed the window itself; TearDown frees
    // whatever is left here, before the state handed to the window is destroyed.
    TFormm* form = nullptr;
    std::vector<std::string> endedOn;
};

TEST_F(Win32Window, ShowsTheSavedTrackAndPlaysIt) {
    Save(Material("mode_joint.mp3"), "noname.m3u", false);
    Start();
    EXPECT_EQ((ui::Point{form->Left(), form->Top()}), (ui::Point{30, 40}));
    EXPECT_EQ(form->ClientWidth(), 209);
    EXPECT_EQ(form->ClientHeight(), 107);
    EXPECT_EQ(form->Label2->Caption(), "1 MODE_JOINT.MP3");
    EXPECT_EQ(form->LengthLabel->Caption(), "Len 0:4 min");
    EXPECT_EQ(form->Label4->Caption(), "44.1KHz");
    EXPECT_EQ(form->Label5->Caption(), "128KBit/s");
    EXPECT_TRUE(form->Image4->Visible());
    EXPECT_FALSE(form->Image2->Visible());
    // The autostart plays it, whole, to its end.
    EXPECT_TRUE(RunUntil([&] { return !endedOn.empty(); }, 10000));
    EXPECT_EQ(endedOn, std::vector<std::string>{"1 MODE_JOINT.MP3"});
    // A 44-byte WAV header and 4 seconds of 44100 frames, each 4 bytes for 16-bit stereo: 705644
    // bytes. A track cut short or played twice would miss this size.
    EXPECT_EQ(std::filesystem::file_size(Scratch("out.wav")), 44u + 4 * 44100 * 4);
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_FALSE(form->StopBtn->Enabled());
    EXPECT_TRUE(test::Platform::Get().TakeMessageBoxes().empty());
    form->SpeedButton5Click(*form);
    EXPECT_FALSE(form->Visible());
    sys::Registry registry;
    ASSERT_TRUE(registry.OpenExisting(kKey));
    // The folder comes back as it was saved but the file name in capitals, as on the track line.
    // Windows file names ignore case, so the path still leads to the same file.
    EXPECT_EQ(registry.ReadString("start_file"),
              std::filesystem::path(Material("mode_joint.mp3")).parent_path().string() +
                  "\\MODE_JOINT.MP3");
    EXPECT_EQ(registry.ReadInteger("Left"), 30);
}

TEST_F(Win32Window, PlaysAListThroughToEof) {
    const std::string folder = Scratch("list");
    std::filesystem::create_directories(folder);
    for (const char* name : {"mode_stereo.mp3", "mode_joint.mp3", "cbr128.mp3"})
        std::filesystem::copy_file(Material(name), folder + "\\" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    // The temporary stream is closed at the end of this statement, so the list is complete on disk
    // before the window reads it.
    std::ofstream(folder + "\\three.m3u", std::ios::binary)
        << "mode_stereo.mp3\r\nmode_joint.mp3\r\ncbr128.mp3\r\n";
    Save("", folder + "\\three.m3u", true);
    Start();
    EXPECT_TRUE(state.tracks.ListMode());
    EXPECT_EQ(state.tracks.Count(), 3);
    EXPECT_EQ(form->Label2->Caption(), "1 MODE_STEREO.MP3");
    EXPECT_TRUE(form->Image3->Visible());
    EXPECT_TRUE(RunUntil([&] { return endedOn.size() >= 3; }, 20000));
    EXPECT_EQ(endedOn,
              (std::vector<std::string>{"1 MODE_STEREO.MP3", "2 MODE_JOINT.MP3", "3 CBR128.MP3"}));
    // After the last track the line is back at the first one, which is why the ends had to be
    // recorded as they happened.
    EXPECT_EQ(form->Label2->Caption(), "1 MODE_STEREO.MP3");
    EXPECT_TRUE(form->Label3->Visible());
    EXPECT_EQ(form->Label3->Caption(), "Eof");
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_TRUE(form->PlayBtn->Enabled());
    EXPECT_TRUE(test::Platform::Get().TakeMessageBoxes().empty());
}

// The screen of the tests is 1280 x 1024; the window is 209 x 107.
TEST_F(Win32Window, ASavedPlaceOffTheScreenShowsTheWholeWindow) {
    // A window wholly outside is moved to the nearest place where all of it shows: 1280 - 209 =
    // 1071 and 1024 - 107 = 917. The last case still has 109 columns and 24 rows on the screen and
    // stays where it was saved.
    const struct {
        int left, top, shownLeft, shownTop;
    } cases[] = {{-5000, 300, 0, 300}, {2000, 2000, 1071, 917}, {-100, 1000, -100, 1000}};
    for (const auto& c : cases) {
        Save("", "noname.m3u", false);
        {
            // Comes after Save, which has written its own 30 and 40 under these names.
            sys::Registry registry;
            ASSERT_TRUE(registry.OpenOrCreate(kKey));
            registry.WriteInteger("Left", c.left);
            registry.WriteInteger("Top", c.top);
        }
        Start();
        test::Platform::Get().RunFor(100);
        RECT r;
        GetWindowRect(static_cast<HWND>(form->Handle()), &r);
        EXPECT_EQ((ui::Point{r.left, r.top}), (ui::Point{c.shownLeft, c.shownTop}))
            << c.left << ", " << c.top;
        EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(form->Handle())));
        ui::Form::Free(form);
        // Start overwrites the pointer in the next round, and TearDown would free the same window
        // again if it were left set after the last.
        form = nullptr;
        test::Platform::Get().TakeMessageBoxes();
    }
}

// What the screen shows of the display's right edge beside the track line.
TEST_F(Win32Window, ALongTrackLineStopsAtTheDisplaysBevel) {
    const std::string folder = Scratch("long");
    std::filesystem::create_directories(folder);
    // Sixty of a wide letter make the line longer than the display. They are capitals already, so
    // the caption differs from the name just in its extension.
    const std::string name = std::string(60, 'W') + ".mp3";
    std::filesystem::copy_file(Material("mode_joint.mp3"), folder + "\\" + name,
                               std::filesystem::copy_options::overwrite_existing);
    Save(folder + "\\" + name, "noname.m3u", false);
    Start();
    test::Platform::Get().RunFor(200);
    ASSERT_EQ(form->Label2->Caption(), "1 " + name.substr(0, 60) + ".MP3");
    HWND panel = static_cast<HWND>(form->Panel2->Handle());
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The screen itself is read, not the panel's own DC, so the pixels are the final result with
    // the label and bevel together; each point therefore has to be turned into screen coordinates.
    HDC screen = GetDC(nullptr);
    const COLORREF lime = RGB(0, 255, 0);
    int limeInside = 0, limeOnBevel = 0;
    const int width = form->Panel2->ClientWidth();
    for (int y = form->Label2->Top(); y < form->Label2->Top() + form->Label2->Height(); ++y)
        for (int x = form->Label2->Left(); x < width; ++x) {
            ui::Point p = form->Panel2->ClientToScreen({x, y});
            if (GetPixel(screen, p.x, p.y) != lime) continue;
            // The bevel takes the last two columns, width - 2 and width - 1. Only pure lime counts
            // as text, so blended edge pixels are passed over.
            if (x < width - 2)
                ++limeInside;
            else
                ++limeOnBevel;
        }
    ReleaseDC(nullptr, screen);
    // Guards the check below, which would also pass if no text had been painted at all.
    EXPECT_GT(limeInside, 100);
    EXPECT_EQ(limeOnBevel, 0);
    test::Platform::Get().TakeMessageBoxes();
}

// The start-up and the autostart both want the saved track: a track that
// cannot be opened is reported once.
TEST_F(Win32Window, AStartTrackThatCannotBeOpenedIsReportedOnce) {
    const std::string bad = Scratch("not_audio.mp3");
    // Zero bytes hold no MPEG frame header, which begins with set bits, so the decoder finds
    // nothing to open.
    std::ofstream(bad, std::ios::binary) << std::string(4096, '\0');
    Save(bad, "noname.m3u", false);
    test::Platform::Get().TakeMessageBoxes();
    Start();
    // A fixed wait, not one that ends at the first box: the autostart needs time to make its own
    // attempt, or a second report would go unseen.
    test::Platform::Get().RunFor(1500);
    std::vector<ui::MessageBoxRequest> boxes = test::Platform::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Не могу открыть этот файл!");
}

} // namespace
