// A form read from its design on a 120 dpi screen under Wine: the model is
// scaled from the design's 96 dpi and the real windows follow it. The
// screen's density is a per-user setting that a process reads when it
// starts, so the test sets it, runs itself again as a child process for
// the scaled case, and puts the setting back. The test must run alone:
// other programs started meanwhile would see the changed density.
#include "controls_test_form.h"

#include "ui/application.h"
#include "ui/button.h"
#include "ui/list_box.h"
#include "ui/screen.h"
#include "win32/win32_backend.h"
#include "win32/win32_services.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace test {
namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
const wchar_t kLogPixels[] = L"LogPixels";
const char kChildVariable[] = "QUAVEL_DPI_CHILD";

std::optional<DWORD> ReadLogPixels() {
    DWORD value = 0, size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void WriteLogPixels(std::optional<DWORD> value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    if (value)
        RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value),
                       sizeof(*value));
    else
        RegDeleteValueW(key, kLogPixels);
    RegCloseKey(key);
}

// Runs this program's scaled case in a child process; its exit code.
DWORD RunChild() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=ScaledChild.*";
    SetEnvironmentVariableA(kChildVariable, "1");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    if (!started) return 1000;
    DWORD code = 1001;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1002);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(Dpi, AFormIsScaledOnA120DpiScreen) {
    std::optional<DWORD> saved = ReadLogPixels();
    WriteLogPixels(120);
    DWORD code = RunChild();
    WriteLogPixels(saved);
    EXPECT_EQ(code, 0u) << "the scaled case failed in the child process; its output is above";
    EXPECT_EQ(ReadLogPixels(), saved);
}

// The window rectangle of a child window in its parent's client coordinates.
ui::Rect WindowBounds(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

TEST(ScaledChild, TheDesignIsScaledAndTheWindowsFollow) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs in the child process only";
    ui::Win32Backend backend;
    sys::Win32Services services;
    ui::InstallBackend(&backend);
    sys::InstallServices(&services);
    {
        ASSERT_EQ(ui::Screen::Instance().PixelsPerInch(), 120);
        ControlsTestForm form(nullptr);
        form.Show();
        ui::Application::Instance().ProcessMessages();

        // 503 x 184 at 96 dpi.
        EXPECT_EQ(form.ClientWidth(), 629);
        EXPECT_EQ(form.ClientHeight(), 230);
        RECT client;
        GetClientRect(static_cast<HWND>(form.Handle()), &client);
        EXPECT_EQ(client.right, 629);
        EXPECT_EQ(client.bottom, 230);

        // 16, 24, 137, 132 at 96 dpi.
        auto& list = form.Get<ui::ListBox>("PlayListBox");
        EXPECT_EQ(list.BoundsRect(), ui::Rect::FromSize(20, 30, 171, 165));
        EXPECT_EQ(WindowBounds(static_cast<HWND>(list.Handle())), list.BoundsRect());
        EXPECT_EQ(form.GetFont().height, 14);
        LOGFONTW font{};
        auto handle = reinterpret_cast<HFONT>(
            SendMessageW(static_cast<HWND>(list.Handle()), WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        GetObjectW(handle, sizeof(font), &font);
        EXPECT_EQ(std::abs(font.lfHeight), 14);

        auto& ok = form.Get<ui::Button>("OKButton");
        EXPECT_EQ(WindowBounds(static_cast<HWND>(ok.Handle())), ok.BoundsRect());
        form.Hide();
    }
    sys::InstallServices(nullptr);
    ui::InstallBackend(nullptr);
}

} // namespace
} // namespace test
