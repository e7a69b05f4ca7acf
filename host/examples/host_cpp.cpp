// A minimal host in C++ that loads Korvel_mpg.dll at run time and finds its
// entries by name (or by ordinal, given -ordinal): it shows the player
// modelessly with openDlg, runs its own message loop, and once the player
// has been on the screen for a second closes it with CloseDlg. Answers 0
// when the player showed and was hidden again by CloseDlg.
//
// From the archive's folder:
//   i686-w64-mingw32-g++ examples/host_cpp.cpp -Iinclude -o host_cpp.exe
#include <Korvel_mpg.h>

#include <windows.h>

#include <cstring>
#include <iostream>

namespace {

constexpr UINT kTickMs = 100;
constexpr int kShownTicks = 10;
constexpr int kGiveUpTicks = 300;

KorvelCloseEntry g_closeDlg = nullptr;
int g_shownTicks = 0;
int g_ticks = 0;
bool g_closed = false;

struct Search {
    HWND host;
    bool found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (window != search->host && IsWindowVisible(window)) search->found = true;
    return !search->found;
}

// True while a window of this thread other than the host's is shown: the player.
bool PlayerShown(HWND host) {
    Search search{host, false};
    EnumThreadWindows(GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return DefWindowProcA(window, message, wParam, lParam);
    const bool shown = PlayerShown(window);
    if (g_closed) {
        // A modeless player is hidden, not destroyed, by CloseDlg.
        if (!shown) PostQuitMessage(0);
    } else if (shown && ++g_shownTicks >= kShownTicks) {
        g_closed = true;
        korvel_call_close(g_closeDlg);
    } else if (++g_ticks >= kGiveUpTicks) {
        PostQuitMessage(1);
    }
    return 0;
}

// GetProcAddress answers a generic function pointer; the entry's type is ours.
template <typename Entry>
Entry Find(HMODULE library, const char* name, WORD ordinal, bool byOrdinal) {
    FARPROC found = GetProcAddress(library, byOrdinal ? MAKEINTRESOURCEA(ordinal) : name);
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(found));
}

} // namespace

int main(int argc, char** argv) {
    const bool byOrdinal = argc > 1 && std::strcmp(argv[1], "-ordinal") == 0;
    HMODULE library = LoadLibraryA(KORVEL_MPG_DLL_NAME);
    if (!library) {
        std::cout << "cannot load " KORVEL_MPG_DLL_NAME "\n";
        return 2;
    }
    auto openDlg = Find<KorvelOpenEntry>(library, "openDlg", KORVEL_ORDINAL_OPENDLG, byOrdinal);
    g_closeDlg = Find<KorvelCloseEntry>(library, "CloseDlg", KORVEL_ORDINAL_CLOSEDLG, byOrdinal);
    if (!openDlg || !g_closeDlg) {
        std::cout << KORVEL_MPG_DLL_NAME " lacks its entries\n";
        return 2;
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KorvelExampleHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, wc.lpszClassName, "Example host", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, wc.hInstance, nullptr);
    SetTimer(host, 1, kTickMs, nullptr);

    korvel_call_open(openDlg, static_cast<KorvelAppHandle>(reinterpret_cast<UINT_PTR>(host)));
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    const int result = static_cast<int>(message.wParam);

    DestroyWindow(host);
    FreeLibrary(library);
    std::cout << (result == 0 ? "openDlg showed the player, CloseDlg hid it\n"
                              : "the player did not show\n");
    return result;
}
