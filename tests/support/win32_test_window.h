#pragma once
// Small helpers of the tests on real windows under Wine.
#include "test_platform.h"

#include "ui/application.h"
#include "ui/bitmap.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "ui/win_control.h"
#include "win32/dialog_probe.h"
#include "win32/win32_backend.h"

#include "win32/windows_header.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace test {

inline HWND Hwnd(ui::WinControl& c) {
    return static_cast<HWND>(c.Handle());
}

// Lets the windows handle what waits for them, for a moment.
inline void Pump(unsigned ms = 20) {
    Platform::Get().RunFor(ms);
}

inline POINT ScreenPoint(const ui::Control& c, int x, int y) {
    ui::Point p = c.ClientToScreen({x, y});
    return {p.x, p.y};
}

// The pixels of a w x h area of a device context at (x, y).
inline ui::Bitmap CopyPixels(HDC dc, int x, int y, int w, int h) {
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, dc, x, y, SRCCOPY);
    GdiFlush();
    ui::Bitmap copy(w, h);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            copy.Set(column, row, pixels[row * w + column] & 0xFFFFFFu);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    return copy;
}

// What the window of a control's form holds now of an area of the control's
// client area, read from that window's pixels: nothing is repainted first.
inline ui::Bitmap ShownPixels(ui::Control& c, const ui::Rect& area) {
    HWND window = Hwnd(*c.ParentForm());
    POINT origin = ScreenPoint(c, area.left, area.top);
    ScreenToClient(window, &origin);
    HDC dc = GetDC(window);
    ui::Bitmap shown = CopyPixels(dc, origin.x, origin.y, area.Width(), area.Height());
    ReleaseDC(window, dc);
    return shown;
}

// The first pixel in which two pictures of one size differ, for messages.
inline std::string FirstDifference(const ui::Bitmap& a, const ui::Bitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "no difference";
}

// The default OK button of a 200 x 120 dialog, which ends its modal loop.
inline ui::Button* AddDefaultOkButton(ui::Form& dialog) {
    auto* ok = new ui::Button(&dialog);
    ok->SetParent(&dialog);
    ok->SetBounds(60, 40, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(ui::ModalResult::Ok);
    return ok;
}

// Mouse input as the window manager delivers it: to the window holding the
// capture, else to the window under the point, in its client coordinates.
class RealMouse {
public:
    void Send(UINT message, POINT screen, WPARAM keys = 0) {
        SetCursorPos(screen.x, screen.y);
        HWND target = GetCapture();
        if (!target) target = WindowFromPoint(screen);
        ASSERT_NE(target, nullptr);
        POINT client = screen;
        ScreenToClient(target, &client);
        SendMessageW(target, message, keys, MAKELPARAM(client.x, client.y));
        Pump();
    }
    // Presses at from, moves to to in steps with the button held, releases.
    void Drag(POINT from, POINT to, int steps = 8) {
        Send(WM_MOUSEMOVE, from);
        Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
        for (int i = 1; i <= steps; ++i)
            Send(WM_MOUSEMOVE,
                 {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                 MK_LBUTTON);
        Send(WM_LBUTTONUP, to);
    }
    void Click(POINT at) {
        Send(WM_MOUSEMOVE, at);
        Send(WM_LBUTTONDOWN, at, MK_LBUTTON);
        Send(WM_LBUTTONUP, at);
    }
};

// Shows a real message box through the application object, with the test
// platform's answering hook set aside; a timer running in the box's modal
// loop presses its first button. Returns whether a box was seen.
inline bool ShowRealMessageBox(const ui::MessageBoxRequest& request) {
    auto& backend = dynamic_cast<ui::Win32Backend&>(ui::CurrentBackend());
    auto hook = backend.MessageBoxHook();
    backend.SetMessageBoxHook(nullptr);
    bool seen = false;
    {
        ui::Timer probe(nullptr);
        probe.SetInterval(50);
        probe.OnTimer = [&](ui::Component&) {
            if (seen) return;
            if (auto box = ui::FindThreadDialog()) {
                seen = true;
                ui::PressDialogButton(box->handle, request.buttons.front().result);
            }
        };
        ui::Application::Instance().MessageBox(request);
    }
    backend.SetMessageBoxHook(hook);
    return seen;
}

} // namespace test
