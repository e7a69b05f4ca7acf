// Activation with real windows: another program taking the foreground and
// giving it back is no new activation of the form that was active.
#include "win32_test_window.h"

#include "ui/form.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// A top-level window of another thread, which Windows treats as another
// program: activating it deactivates the whole of ours.
class OtherProgram {
public:
    OtherProgram() {
        m_thread = std::thread([this] {
            HWND window =
                CreateWindowExW(0, L"STATIC", L"Other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                400, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
            m_window = window;
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == WM_APP) SetForegroundWindow(window);
                DispatchMessageW(&msg);
            }
            DestroyWindow(window);
        });
        while (!m_window)
            std::this_thread::yield();
        m_threadId = GetWindowThreadProcessId(m_window, nullptr);
    }
    ~OtherProgram() {
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND Window() const { return m_window; }
    void TakeForeground() { PostThreadMessageW(m_threadId, WM_APP, 0, 0); }

private:
    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    DWORD m_threadId = 0;
};

TEST(Win32Activation, ComingBackFromAnotherProgramIsNoNewActivation) {
    std::vector<std::string> events;
    ui::Form form(nullptr);
    form.SetBounds(40, 40, 240, 160);
    form.OnActivate = [&](ui::Component&) { events.push_back("activate"); };
    form.OnDeactivate = [&](ui::Component&) { events.push_back("deactivate"); };
    form.Show();
    Pump(100);
    ASSERT_EQ(events, (std::vector<std::string>{"activate"}));
    events.clear();
    {
        OtherProgram other;
        other.TakeForeground();
        ASSERT_TRUE(Platform::Get().RunUntil(
            [&] { return GetForegroundWindow() == other.Window(); }, 2000));
        Pump(100);
        SetForegroundWindow(Hwnd(form));
        ASSERT_TRUE(
            Platform::Get().RunUntil([&] { return GetForegroundWindow() == Hwnd(form); }, 2000));
        Pump(100);
    }
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &form);
    form.Hide();
}

// The box's owner is the host's window: closing the box activates that one
// unless the form takes the activation back.
TEST(Win32Activation, AFormHasTheKeysAgainWhenItsMessageBoxCloses) {
    int cancels = 0;
    ui::Form form(nullptr);
    form.SetBounds(40, 40, 240, 160);
    auto* cancel = new ui::Button(&form);
    cancel->SetParent(&form);
    cancel->SetBounds(10, 10, 80, 24);
    cancel->SetCancel(true);
    cancel->OnClick = [&](ui::Component&) { ++cancels; };
    form.Show();
    Pump(100);
    form.SetActiveControl(cancel);
    Pump(50);
    ASSERT_EQ(GetActiveWindow(), Hwnd(form));
    ASSERT_TRUE(ShowRealMessageBox(ui::ErrorMessageBox("Unable to load Playlist!")));
    Pump(100);
    EXPECT_EQ(GetActiveWindow(), Hwnd(form));
    EXPECT_EQ(GetFocus(), Hwnd(*cancel));
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &form);
    // Esc reaches the form's cancel button, as a key from the keyboard would.
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    Pump(50);
    EXPECT_EQ(cancels, 1);
    form.Hide();
}

} // namespace
} // namespace test
