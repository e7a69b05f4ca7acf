// A modal form on real windows: while it runs, the thread's other windows
// that are not ours (a host's) are disabled, and afterwards only those it
// disabled are enabled again.
#include "test_platform.h"
#include "win32_test_window.h"

#include "ui/button.h"
#include "ui/form.h"
#include "ui/timer.h"

#include "win32/windows_header.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Makes an unowned top-level window of the system's STATIC class on the calling thread, so that it
// stands for a host's window; the caller destroys it.
HWND HostWindow(const wchar_t* title, bool visible, bool enabled) {
    HWND window = CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPED | (visible ? WS_VISIBLE : 0),
                                  10, 10, 120, 60, nullptr, nullptr, nullptr, nullptr);
    EnableWindow(window, enabled);
    return window;
}

TEST(Win32Modal, TheThreadsForeignWindowsAreDisabledWhileAFormIsModal) {
    HWND shown = HostWindow(L"Host shown", true, true);
    HWND hidden = HostWindow(L"Host hidden", false, true);
    HWND disabled = HostWindow(L"Host disabled", true, false);
    ui::Form dialog(nullptr);
    dialog.SetBorderStyle(ui::FormBorderStyle::Dialog);
    dialog.SetBounds(0, 0, 200, 120);
    ui::Button* ok = AddDefaultOkButton(dialog);
    // Each starts as the opposite of what is expected below, so the test fails if the probe never
    // reads the windows.
    BOOL shownWhileModal = TRUE, hiddenWhileModal = FALSE, dialogWhileModal = FALSE;
    ui::Timer probe(nullptr);
    probe.SetInterval(30);
    // ShowModal blocks until the dialog ends, so the state during it is read from a timer that its
    // message loop dispatches.
    probe.OnTimer = [&](ui::Component&) {
        // A tick before the dialog shows reads nothing and leaves the timer running for another
        // try.
        if (!dialog.Visible()) return;
        shownWhileModal = IsWindowEnabled(shown);
        hiddenWhileModal = IsWindowEnabled(hidden);
        dialogWhileModal = IsWindowEnabled(static_cast<HWND>(dialog.Handle()));
        // Enter on the default button ends ShowModal with Ok; posted, it is handled after this
        // handler returns.
        PostMessageW(static_cast<HWND>(ok->Handle()), WM_KEYDOWN, VK_RETURN, 0);
        probe.SetEnabled(false);
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_FALSE(shownWhileModal);
    // A hidden window is left enabled even while the dialog runs.
    EXPECT_TRUE(hiddenWhileModal);
    EXPECT_TRUE(dialogWhileModal);
    EXPECT_TRUE(IsWindowEnabled(shown));
    EXPECT_TRUE(IsWindowEnabled(hidden));
    EXPECT_FALSE(IsWindowEnabled(disabled));
    for (HWND window : {shown, hidden, disabled})
        DestroyWindow(window);
}

} // namespace
} // namespace test
