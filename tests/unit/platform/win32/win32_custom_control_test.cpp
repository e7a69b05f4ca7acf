// A self-drawn control on real windows under Wine: what it paints through
// its canvas reaches the screen around a child window inside it, a canvas
// opened outside painting draws at once and gives way to the next paint,
// a child window whose moves are drawn at once is at its new place at once,
// and the cursors of the screen's table show as their pictures.
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/button.h"
#include "ui/custom_control.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/resources.h"
#include "ui/screen.h"
#include "win32/win32_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

const ui::Color kBack = ui::Color::Rgb(0, 128, 128);
const ui::Color kPainted = ui::Color::Rgb(200, 0, 0);
const ui::Color kChild = ui::Color::Rgb(255, 255, 0);
const ui::Color kOutside = ui::Color::Rgb(0, 0, 200);

class Win32CustomControl : public ::testing::Test {
protected:
    Win32CustomControl() : form(new ui::Form(nullptr)) {
        form->SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form->SetBounds(140, 140, 260, 160);
        custom = new ui::CustomControl(form);
        custom->SetParent(form);
        custom->SetBounds(10, 10, 160, 100);
        custom->SetColor(kBack);
        // A stripe across the whole width, under the child window too.
        custom->OnPaint = [this](ui::Component&, ui::Canvas& canvas) {
            ++paints;
            canvas.SetBrush({kPainted, ui::BrushStyle::Solid});
            canvas.FillRect({0, 40, 160, 50});
        };
        child = new ui::Panel(form);
        child->SetParent(custom);
        child->SetBounds(100, 30, 40, 30);
        child->SetColor(kChild);
        form->Show();
        Pump();
    }
    ~Win32CustomControl() override { ui::Form::Free(form); }

    // The pixel the window shows at a point of the custom control's client area.
    ui::Pixel Shown(int x, int y) {
        HDC dc = GetDC(Hwnd(*form));
        POINT p = ScreenPoint(*custom, x, y);
        ScreenToClient(Hwnd(*form), &p);
        COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(Hwnd(*form), dc);
        return ui::MakePixel(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    void Repaint() {
        RedrawWindow(Hwnd(*custom), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }

    ui::Form* form;
    ui::CustomControl* custom;
    ui::Panel* child;
    int paints = 0;
};

struct PixelCase {
    const char* where;
    int x, y;
    ui::Color color;
};

TEST_F(Win32CustomControl, PaintsThroughItsCanvasAroundAChildWindow) {
    Repaint();
    EXPECT_GT(paints, 0);
    const PixelCase cases[] = {
        {"its colour", 20, 10, kBack},
        {"its painting", 20, 45, kPainted},
        {"the child window over its painting", 120, 45, kChild},
        {"its colour beside the child", 150, 45, kPainted},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(Shown(c.x, c.y), c.color.ToPixel()) << c.where;
}

TEST_F(Win32CustomControl, ACanvasOutsidePaintingDrawsAtOnceUntilTheNextPaint) {
    Repaint();
    int before = paints;
    {
        std::unique_ptr<ui::Canvas> canvas = custom->Canvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->SurfaceSize(), (ui::Size{160, 100}));
        canvas->SetBrush({kOutside, ui::BrushStyle::Solid});
        canvas->FillRect({0, 0, 160, 60});
    }
    EXPECT_EQ(paints, before);
    EXPECT_EQ(Shown(20, 10), kOutside.ToPixel());
    EXPECT_EQ(Shown(20, 45), kOutside.ToPixel());
    // The child window keeps its own pixels.
    EXPECT_EQ(Shown(120, 45), kChild.ToPixel());
    Repaint();
    EXPECT_GT(paints, before);
    EXPECT_EQ(Shown(20, 10), kBack.ToPixel());
    EXPECT_EQ(Shown(20, 45), kPainted.ToPixel());
}

// The child's old and new place show at once what a repaint shows there, and
// nothing is left for the window system to paint.
TEST_F(Win32CustomControl, AChildWindowWhoseMovesAreDrawnAtOnceIsAtItsNewPlaceAtOnce) {
    Repaint();
    child->SetMoveDrawingMode(ui::MoveDrawing::AtOnce);
    struct Move {
        const char* what;
        int left, top;
    };
    const Move moves[] = {
        {"one pixel right", 101, 30},           {"one pixel up", 101, 29},
        {"away to the left", 20, 30},           {"back over part of its old place", 30, 45},
        {"partly outside the parent", 130, 75},
    };
    for (const Move& m : moves) {
        const ui::Rect old = child->BoundsRect();
        child->SetBounds(m.left, m.top, 40, 30);
        const ui::Rect area{std::min(old.left, m.left), std::min(old.top, m.top),
                            std::min(std::max(old.right, m.left + 40), 160),
                            std::min(std::max(old.bottom, m.top + 30), 100)};
        EXPECT_FALSE(GetUpdateRect(Hwnd(*custom), nullptr, FALSE)) << m.what;
        EXPECT_FALSE(GetUpdateRect(Hwnd(*child), nullptr, FALSE)) << m.what;
        const ui::Bitmap atOnce = ShownPixels(*custom, area);
        Repaint();
        const ui::Bitmap repainted = ShownPixels(*custom, area);
        EXPECT_TRUE(atOnce == repainted) << m.what << ": " << FirstDifference(atOnce, repainted);
        EXPECT_EQ(Shown(m.left + 20, m.top + 15), kChild.ToPixel()) << m.what;
    }
}

// A native control paints only itself: a move over one is the window
// system's, and so is a move of a window that holds one.
TEST_F(Win32CustomControl, OnlyAnAreaWithoutNativeControlsIsDrawnAtOnce) {
    auto* button = new ui::Button(form);
    button->SetParent(custom);
    button->SetBounds(10, 60, 50, 25);
    auto* inner = new ui::Button(form);
    inner->SetParent(child);
    inner->SetBounds(2, 2, 20, 10);
    Pump();
    auto& peer = *static_cast<ui::Win32Peer*>(custom->Peer());
    struct AreaCase {
        const char* what;
        RECT area;
        bool atOnce;
    };
    const AreaCase cases[] = {
        {"the parent alone", {0, 0, 90, 50}, true},
        {"over the native button", {40, 50, 70, 70}, false},
        {"over a window holding a native button", {90, 20, 110, 40}, false},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(peer.PaintsAreaItself(c.area), c.atOnce) << c.what;
    inner->SetVisible(false);
    button->SetVisible(false);
    for (const AreaCase& c : cases)
        EXPECT_TRUE(peer.PaintsAreaItself(c.area)) << c.what << ", the buttons hidden";
}

TEST_F(Win32CustomControl, ACanvasOutsidePaintingStartsWithTheControlsFont) {
    ui::Font big;
    big.name = "Arial";
    big.height = 30;
    custom->SetFont(big);
    ui::Font painted;
    ui::Size inPaint;
    custom->OnPaint = [&](ui::Component&, ui::Canvas& canvas) {
        painted = canvas.CurrentFont();
        inPaint = canvas.TextExtent("Проба");
    };
    Repaint();
    ASSERT_EQ(painted, big);
    std::unique_ptr<ui::Canvas> canvas = custom->Canvas();
    EXPECT_EQ(canvas->CurrentFont(), painted);
    EXPECT_EQ(canvas->TextExtent("Проба"), inPaint);
}

// A picture of w x h pixels, each its own colour, none transparent but the
// first column.
ui::Cursor Picture(int w, int h, ui::Point hotSpot, std::uint8_t tint) {
    ui::Bitmap image(w, h);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            image.Set(x, y,
                      ui::MakePixel(tint, static_cast<std::uint8_t>(x * 16),
                                    static_cast<std::uint8_t>(y * 16)));
            clear[static_cast<std::size_t>(y * w + x)] = x == 0;
        }
    return ui::Cursor(image, clear, hotSpot);
}

// What a cursor handle holds: hot spot, and its pixels where the mask is
// clear (transparent ones read as 0).
struct ShownCursor {
    ui::Point hotSpot;
    ui::Bitmap image;
};

ShownCursor Read(HCURSOR cursor) {
    ShownCursor shown;
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info)) return shown;
    shown.hotSpot = {static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot)};
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> colour(static_cast<std::size_t>(bm.bmWidth * bm.bmHeight));
    std::vector<std::uint32_t> mask(colour.size());
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, colour.data(), &bi, DIB_RGB_COLORS);
    GetDIBits(dc, info.hbmMask, 0, bm.bmHeight, mask.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    shown.image = ui::Bitmap(bm.bmWidth, bm.bmHeight);
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            std::size_t i = static_cast<std::size_t>(y * bm.bmWidth + x);
            shown.image.Set(x, y, (mask[i] & 0xFFFFFF) ? 0 : colour[i] & 0xFFFFFF);
        }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return shown;
}

TEST_F(Win32CustomControl, CursorsOfTheScreensTableShowAsTheirPictures) {
    ui::Screen& screen = ui::Screen::Instance();
    const ui::CursorId kOwn = 14100, kMissing = 14101;
    struct Case {
        const char* name;
        ui::CursorId number;
        const ui::Cursor* picture; // entered into the table first; nullptr: none
        HCURSOR system;            // the system's shape expected instead (none for None)
    };
    const ui::Cursor first = Picture(8, 6, {3, 2}, 0x40);
    const ui::Cursor second = Picture(5, 7, {1, 4}, 0x80);
    const std::optional<ui::Cursor> stored = ui::LoadCursorResource("TEST_CURSOR");
    ASSERT_TRUE(stored);
    const Case cases[] = {
        {"the table's picture", kOwn, &first, nullptr},
        {"the number entered again with another picture", kOwn, &second, nullptr},
        {"a picture from the module's resources", kOwn + 2, &*stored, nullptr},
        {"a number the table does not hold", kMissing, nullptr, LoadCursorW(nullptr, IDC_ARROW)},
        {"a system shape", ui::cursors::HandPoint, nullptr, LoadCursorW(nullptr, IDC_HAND)},
        {"no cursor", ui::cursors::None, nullptr, nullptr},
    };
    POINT at = ScreenPoint(*custom, 20, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.picture) screen.SetCursorImage(c.number, *c.picture);
        custom->SetCursor(c.number);
        SetCursorPos(at.x, at.y);
        SendMessageW(Hwnd(*custom), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(*custom)),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        HCURSOR shown = GetCursor();
        if (!c.picture) {
            EXPECT_EQ(shown, c.system);
            continue;
        }
        ShownCursor read = Read(shown);
        EXPECT_EQ(read.hotSpot, c.picture->HotSpot());
        ui::Bitmap expected(c.picture->Width(), c.picture->Height());
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                expected.Set(x, y, c.picture->Transparent(x, y) ? 0 : c.picture->Image().At(x, y));
        EXPECT_EQ(read.image, expected);
    }
    custom->SetCursor(ui::cursors::Default);
}

} // namespace
} // namespace test
