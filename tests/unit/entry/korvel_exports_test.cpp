// Korvel_mpg.dll as a host sees it, under Wine: the entries by name and by
// ordinal, the argument taken from EAX (the player window is owned by the
// window handed over), modeless showing, CloseDlg, and unloading with a
// window still there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// With regparm(1) on 32-bit x86 the first integer argument travels in EAX instead of on the stack,
// which is how these entries receive the host window.
#define REGISTER_CALL __attribute__((regparm(1)))
using OpenEntry = void(REGISTER_CALL*)(std::uint32_t);
using CloseEntry = void(REGISTER_CALL*)();

struct Found {
    HWND window = nullptr;
};

// Callback for EnumThreadWindows. Returning FALSE ends the enumeration at the first window whose
// whole title matches, and TRUE moves on to the next one.
BOOL CALLBACK FindPlayer(HWND window, LPARAM data) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    if (std::wstring(text) == L"Korvel-soft") {
        reinterpret_cast<Found*>(data)->window = window;
        return FALSE;
    }
    return TRUE;
}

// Looks at the calling thread's top-level windows, hidden ones included, so a null result means
// that no window with that title exists, not merely that none is visible.
HWND PlayerWindow() {
    Found found;
    EnumThreadWindows(GetCurrentThreadId(), FindPlayer, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// Handles what is already queued and returns when the queue is empty, so it never waits for a
// message.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class KorvelExports : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryW(L"Korvel_mpg.dll");
        ASSERT_NE(library, nullptr);
        host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override {
        // The library goes before the host: destroying an owner window also destroys the windows
        // it owns, which would take a remaining player away before the unload could deal with it.
        if (library) FreeLibrary(library);
        DestroyWindow(host);
    }
    void* Entry(const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); }
    HMODULE library = nullptr;
    HWND host = nullptr;
};

TEST_F(KorvelExports, EntriesByNameAndOrdinal) {
    const struct {
        const char* name;
        WORD ordinal;
    } cases[] = {{"CloseDlg", 1}, {"openDlg", 2}, {"open_mpg", 3}};
    for (const auto& c : cases) {
        void* byName = Entry(c.name);
        EXPECT_NE(byName, nullptr) << c.name;
        // MAKEINTRESOURCEA puts the ordinal in the low word of the pointer, and GetProcAddress
        // then looks it up by number instead of by name.
        EXPECT_EQ(byName, Entry(MAKEINTRESOURCEA(c.ordinal))) << c.name;
    }
    char path[MAX_PATH];
    GetModuleFileNameA(library, path, MAX_PATH);
    EXPECT_NE(std::string(path).find("Korvel_mpg.dll"), std::string::npos);
}

TEST_F(KorvelExports, OpenDlgTakesTheHostFromEaxAndCloseDlgHidesTheWindow) {
    auto openDlg = reinterpret_cast<OpenEntry>(Entry("openDlg"));
    auto closeDlg = reinterpret_cast<CloseEntry>(Entry("CloseDlg"));
    ASSERT_TRUE(openDlg && closeDlg);
    closeDlg(); // no window yet: nothing happens

    openDlg(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host)));
    Pump();
    HWND player = PlayerWindow();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(IsWindowVisible(player));
    EXPECT_EQ(GetWindow(player, GW_OWNER), host) << "the window handed over in EAX owns it";
    EXPECT_TRUE(IsWindowEnabled(host)) << "a modeless player leaves the host enabled";

    closeDlg();
    Pump();
    EXPECT_TRUE(IsWindow(player)) << "a modeless window is hidden, not destroyed";
    EXPECT_FALSE(IsWindowVisible(player));

    FreeLibrary(library);
    // Cleared so that TearDown does not free the library a second time.
    library = nullptr;
    EXPECT_FALSE(IsWindow(player)) << "unloading destroys the window that is left";
}

// A timer procedure gets no pointer of the caller's, so the entry to call and the observed state
// pass through globals.
CloseEntry g_closeDlg = nullptr;
bool g_hostDisabled = false;

// The host's timer, run by the player's modal loop: CloseDlg from the host.
void CALLBACK CloseFromTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    // A Windows timer repeats until killed; without this CloseDlg would be called again every 300
    // ms for as long as messages are dispatched.
    KillTimer(window, id);
    g_hostDisabled = !IsWindowEnabled(window);
    g_closeDlg();
}

TEST_F(KorvelExports, CloseDlgFromATimerEndsTheModalOpen) {
    auto openMpg = reinterpret_cast<OpenEntry>(Entry("open_mpg"));
    auto closeDlg = reinterpret_cast<CloseEntry>(Entry("CloseDlg"));
    g_closeDlg = closeDlg;
    g_hostDisabled = false;
    ASSERT_TRUE(openMpg && closeDlg);
    // Has to be set before open_mpg, which does not return until the window closes; its modal loop
    // delivers the timer message.
    SetTimer(host, 1, 300, CloseFromTimer);
    const DWORD start = GetTickCount();
    openMpg(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host)));
    // The unsigned difference stays right even if the tick counter wraps between the two readings.
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_TRUE(g_hostDisabled) << "the host's window is disabled while the player is modal";
    EXPECT_TRUE(IsWindowEnabled(host));
    EXPECT_EQ(PlayerWindow(), nullptr) << "open_mpg destroys its window before it returns";
    closeDlg(); // after open_mpg has returned: nothing
}

} // namespace
