// TSlider on real windows under Wine: what the screen shows of a
// horizontal and a vertical slider, also at once after each move of the
// thumb, a thumb drag through mouse messages, and quick second presses that
// stay presses.
#include "material.h"
#include "slider.h"
#include "slider_module.h"
#include "test_platform.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "win32_test_window.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

#include <fstream>

namespace test {
namespace {

constexpr ui::Pixel kBlack = 0x000000;
constexpr ui::Pixel kWhite = 0xFFFFFF;
constexpr ui::Pixel kGray = 0x808080;

// Mouse messages as the window manager delivers them.
void SendMouse(UINT message, POINT screen, WPARAM keys = 0) {
    RealMouse().Send(message, screen, keys);
}

// The screen's pixels of a control's client area, read back from the
// screen through GDI once every window of its form has painted.
ui::Bitmap Screenshot(ui::Control& c) {
    RedrawWindow(Hwnd(*c.ParentForm()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    POINT origin = ScreenPoint(c, 0, 0);
    HDC screen = GetDC(nullptr);
    ui::Bitmap shot = CopyPixels(screen, origin.x, origin.y, c.ClientWidth(), c.ClientHeight());
    ReleaseDC(nullptr, screen);
    return shot;
}

void Save(const ui::Bitmap& shot, const std::string& name) {
    std::vector<std::uint8_t> data = shot.WriteData();
    std::ofstream out(Scratch(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()) + 4,
              static_cast<std::streamsize>(data.size() - 4));
}

class Win32Slider : public ::testing::Test {
protected:
    Win32Slider() : form(new ui::Form(nullptr)) {
        slider::StartSliderModule();
        form->SetBorderStyle(ui::FormBorderStyle::None);
        form->SetBounds(120, 120, 300, 180);
        horizontal = new TSlider(form);
        horizontal->SetParent(form);
        horizontal->SetBounds(10, 10, 140, 40);
        vertical = new TSlider(form);
        vertical->SetParent(form);
        vertical->SetBounds(200, 10, 40, 140);
        vertical->SetOrientation(TSliderOrientation::soVertical);
        for (TSlider* s : {horizontal, vertical})
            s->OnStopTracking = [this, s](ui::Component&) { stops.push_back(s->Value()); };
        form->Show();
        Pump(100);
    }
    ~Win32Slider() override { ui::Form::Free(form); }

    ui::Form* form;
    TSlider* horizontal;
    TSlider* vertical;
    std::vector<int> stops;
};

TEST_F(Win32Slider, TheScreenShowsAHorizontalAndAVerticalSlider) {
    horizontal->SetValue(50);
    vertical->SetValue(30);
    Pump(100);
    ui::Bitmap shot = Screenshot(*form);
    Save(shot, "sliders.bmp");
    const ui::Pixel face = horizontal->GetColor().ToPixel();
    auto at = [&](const TSlider& s, int x, int y) { return shot.At(s.Left() + x, s.Top() + y); };

    // Horizontal: the groove's black row at y 9 + 3, the thumb at 66 with its
    // white left edge and black right edge, the ticks below it.
    EXPECT_EQ(at(*horizontal, 26, 12), kBlack);
    EXPECT_EQ(at(*horizontal, 26, 11), kGray);
    EXPECT_EQ(at(*horizontal, 26, 8), face); // olive is the key
    EXPECT_EQ(horizontal->Thumb().Left(), 66);
    EXPECT_EQ(at(*horizontal, 66, 10), kWhite);
    EXPECT_EQ(at(*horizontal, 74, 10), kBlack);
    EXPECT_EQ(at(*horizontal, 70, 22), kBlack); // the thumb's point
    EXPECT_EQ(at(*horizontal, 66, 22), face);
    for (int x : {10, 22, 70, 129})
        EXPECT_EQ(at(*horizontal, x, 25), kBlack) << x;
    EXPECT_EQ(at(*horizontal, 11, 25), face);

    // Vertical: the groove in columns 10 + 2 to 10 + 5, the thumb pointing
    // right with its top at 140 - 6 - 36 - 9 = 89, the ticks right of it.
    EXPECT_EQ(vertical->Thumb().Top(), 89);
    EXPECT_EQ(at(*vertical, 13, 30), kBlack);
    EXPECT_EQ(at(*vertical, 12, 30), kGray);
    EXPECT_EQ(at(*vertical, 9, 30), face);
    EXPECT_EQ(at(*vertical, 10, 89), kWhite);
    EXPECT_EQ(at(*vertical, 22, 93), kBlack); // the point
    for (int y : {10, 129})
        EXPECT_EQ(at(*vertical, 25, y), kBlack) << y;
}

TEST_F(Win32Slider, ARealThumbDragSnapsAndStopsTrackingOnce) {
    horizontal->SetBounds(10, 60, 167, 17);
    ui::Bitmap thumb(20, 10, 0x808000), ruler(10, 10, 0x808000);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) {
            thumb.Set(x, y, 0xFF0000);
            thumb.Set(x + 10, y, 0x0000FF);
        }
    for (int x = 0; x < 10; ++x)
        ruler.Set(x, 3, kBlack);
    horizontal->SetImageHThumb(&thumb);
    horizontal->SetImageHRuler(&ruler);
    horizontal->SetEdgeSize(1);
    horizontal->SetOptions({});
    horizontal->SetMaxValue(1000);
    Pump(30);
    ASSERT_EQ(horizontal->Thumb().BoundsRect(), (ui::Rect{6, 6, 16, 16}));

    POINT grab = ScreenPoint(horizontal->Thumb(), 3, 5);
    SendMouse(WM_MOUSEMOVE, grab);
    SendMouse(WM_LBUTTONDOWN, grab, MK_LBUTTON);
    EXPECT_TRUE(horizontal->Sliding());
    EXPECT_EQ(GetCapture(), Hwnd(horizontal->Thumb()));
    Pump(50);
    EXPECT_EQ(Screenshot(horizontal->Thumb()).At(4, 4), 0x0000FFu); // pressed state
    POINT to = ScreenPoint(*horizontal, 100 + 3, 40); // below the slider: the capture holds
    for (int i = 1; i <= 8; ++i)
        SendMouse(WM_MOUSEMOVE,
                  {grab.x + (to.x - grab.x) * i / 8, grab.y + (to.y - grab.y) * i / 8}, MK_LBUTTON);
    EXPECT_EQ(horizontal->Thumb().Left(), 99);
    EXPECT_EQ(horizontal->Value(), 640);
    SendMouse(WM_LBUTTONUP, to);
    EXPECT_EQ(stops, std::vector<int>{640});
    EXPECT_FALSE(horizontal->Sliding());
    EXPECT_EQ(GetCapture(), nullptr);
    Pump(50);
    // The thumb's window moved on the screen.
    RECT r;
    GetWindowRect(Hwnd(horizontal->Thumb()), &r);
    EXPECT_EQ(r.left, ScreenPoint(*horizontal, 99, 0).x);
    EXPECT_EQ(Screenshot(horizontal->Thumb()).At(4, 4), 0xFF0000u);
}

// Each new value shows at once, before any message is handled, what a full
// repaint of the slider shows: the thumb at its new place in its state, the
// ruler and the ticks where it was.
TEST_F(Win32Slider, AMovedThumbShowsAtOnceWhatAFullRepaintShows) {
    horizontal->SetBounds(10, 60, 167, 17);
    ui::Bitmap thumb(20, 10, 0x808000), ruler(10, 10, 0x808000);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) {
            thumb.Set(x, y, 0xFF0000);
            thumb.Set(x + 10, y, 0x0000FF);
        }
    for (int x = 0; x < 10; ++x)
        ruler.Set(x, 4, kBlack);
    horizontal->SetImageHThumb(&thumb);
    horizontal->SetImageHRuler(&ruler);
    horizontal->SetEdgeSize(1);
    horizontal->SetOptions({});
    horizontal->SetMaxValue(60000);
    Pump(50);
    auto compare = [](TSlider& s, const std::string& what) {
        const ui::Bitmap atOnce = ShownPixels(s, s.ClientRect());
        RedrawWindow(Hwnd(s), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const ui::Bitmap repainted = ShownPixels(s, s.ClientRect());
        EXPECT_TRUE(atOnce == repainted) << what << ": " << FirstDifference(atOnce, repainted);
    };
    // A track's position reports, a seek back, the ends; the vertical slider
    // has ticks and a focus rectangle.
    vertical->SetFocus();
    Pump(30);
    for (int value : {410, 820, 1230, 30000, 29600, 60000, 0, 60000}) {
        horizontal->SetValue(value);
        vertical->SetValue(value * 100 / 60000);
        compare(*horizontal, "value " + std::to_string(value));
        compare(*vertical, "vertical, value " + std::to_string(value * 100 / 60000));
    }

    // Dragged, in its pressed state, and at its release.
    horizontal->SetValue(30000);
    POINT grab = ScreenPoint(horizontal->Thumb(), 3, 5);
    SendMouse(WM_MOUSEMOVE, grab);
    SendMouse(WM_LBUTTONDOWN, grab, MK_LBUTTON);
    compare(*horizontal, "pressed");
    for (int dx : {1, 2, 7, -20, -1}) {
        SendMouse(WM_MOUSEMOVE, {grab.x + dx, grab.y}, MK_LBUTTON);
        compare(*horizontal, "dragged by " + std::to_string(dx));
    }
    SendMouse(WM_LBUTTONUP, {grab.x - 1, grab.y});
    Pump(30);
    compare(*horizontal, "released");
}

// Another window of the program takes the capture (as a box or a drag
// elsewhere does) while the button is down on the slider.
TEST_F(Win32Slider, ALostCaptureEndsAPressBesideTheThumbAndADrag) {
    std::vector<int> changes;
    horizontal->OnChange = [&](ui::Component&) { changes.push_back(horizontal->Value()); };
    horizontal->SetValue(50);
    changes.clear();
    POINT beside = ScreenPoint(*horizontal, 130, 10);
    SendMouse(WM_MOUSEMOVE, beside);
    SendMouse(WM_LBUTTONDOWN, beside, MK_LBUTTON);
    EXPECT_EQ(changes, std::vector<int>{60});
    EXPECT_TRUE(horizontal->TimerActive());
    SetCapture(Hwnd(*form));
    EXPECT_FALSE(horizontal->Tracking());
    EXPECT_FALSE(horizontal->TimerActive());
    ReleaseCapture();
    // The pointer rests beside the thumb with no button held.
    SendMouse(WM_MOUSEMOVE, beside);
    Pump(1300);
    EXPECT_EQ(changes, std::vector<int>{60});
    EXPECT_EQ(horizontal->Value(), 60);

    POINT grab = ScreenPoint(horizontal->Thumb(), 3, 5);
    SendMouse(WM_MOUSEMOVE, grab);
    SendMouse(WM_LBUTTONDOWN, grab, MK_LBUTTON);
    SendMouse(WM_MOUSEMOVE, {grab.x - 20, grab.y}, MK_LBUTTON);
    ASSERT_TRUE(horizontal->Sliding());
    const int left = horizontal->Thumb().Left();
    SetCapture(Hwnd(*form));
    EXPECT_FALSE(horizontal->Sliding());
    EXPECT_FALSE(horizontal->Thumb().Down());
    ReleaseCapture();
    SendMouse(WM_MOUSEMOVE, {grab.x + 30, grab.y});
    EXPECT_EQ(horizontal->Thumb().Left(), left);
    EXPECT_EQ(stops, std::vector<int>{});
    changes.clear();
    horizontal->SetValue(33);
    EXPECT_EQ(changes, std::vector<int>{33});
}

// An error box shown during a press beside the thumb ends the press.
TEST_F(Win32Slider, AnErrorBoxEndsAPressBesideTheThumb) {
    horizontal->SetValue(50);
    int changes = 0;
    horizontal->OnChange = [&](ui::Component&) { ++changes; };
    POINT beside = ScreenPoint(*horizontal, 130, 10);
    SendMouse(WM_MOUSEMOVE, beside);
    SendMouse(WM_LBUTTONDOWN, beside, MK_LBUTTON);
    ASSERT_EQ(changes, 1);
    ASSERT_TRUE(ShowRealMessageBox(ui::ErrorMessageBox("Сбой")));
    EXPECT_FALSE(horizontal->Tracking());
    EXPECT_FALSE(horizontal->TimerActive());
    EXPECT_EQ(GetCapture(), nullptr);
    SendMouse(WM_MOUSEMOVE, beside);
    Pump(1300);
    EXPECT_EQ(changes, 1);
}

TEST_F(Win32Slider, AQuickSecondPressIsAPressWhereAControlAsksForIt) {
    // On the thumb: two presses, two stops of tracking, no double click.
    int doubles = 0;
    horizontal->Thumb().OnDblClick = [&](ui::Component&) { ++doubles; };
    POINT p = ScreenPoint(horizontal->Thumb(), 3, 5);
    SendMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, p);
    SendMouse(WM_LBUTTONDBLCLK, p, MK_LBUTTON);
    EXPECT_TRUE(horizontal->Sliding());
    SendMouse(WM_LBUTTONUP, p);
    EXPECT_EQ(stops, (std::vector<int>{0, 0}));
    EXPECT_EQ(doubles, 0);

    // A plain control keeps its double clicks; set to AsPress it gets presses.
    auto* pad = new ui::CustomControl(form);
    pad->SetParent(form);
    pad->SetBounds(10, 120, 60, 40);
    Pump(30);
    std::vector<bool> flagged;
    pad->OnMouseDown = [&](ui::Component&, ui::MouseButton, ui::ShiftState shift, int, int) {
        flagged.push_back(shift.Has(ui::ShiftKey::Double));
    };
    pad->OnDblClick = [&](ui::Component&) { ++doubles; };
    POINT q = ScreenPoint(*pad, 5, 5);
    for (ui::RepeatPress mode : {ui::RepeatPress::AsDoubleClick, ui::RepeatPress::AsPress}) {
        pad->SetRepeatPressMode(mode);
        SendMouse(WM_LBUTTONDOWN, q, MK_LBUTTON);
        SendMouse(WM_LBUTTONUP, q);
        SendMouse(WM_LBUTTONDBLCLK, q, MK_LBUTTON);
        SendMouse(WM_LBUTTONUP, q);
    }
    EXPECT_EQ(flagged, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(doubles, 1);
}

TEST_F(Win32Slider, TheThumbShowsTheHandCursorFromTheModulesResources) {
    EXPECT_NE(ui::Screen::Instance().CursorImage(slider::kSliderHandCursor), nullptr);
    auto cursorOver = [](ui::WinControl& c) {
        SetCursorPos(ScreenPoint(c, 3, 3).x, ScreenPoint(c, 3, 3).y);
        SendMessageW(Hwnd(c), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(c)),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    HCURSOR hand = cursorOver(horizontal->Thumb());
    HCURSOR plain = cursorOver(*horizontal);
    EXPECT_NE(hand, nullptr);
    EXPECT_NE(hand, plain);
    EXPECT_EQ(plain, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorOver(vertical->Thumb()), hand);
}

} // namespace
} // namespace test
