// quavel_probe.exe: a host that does with Korvel_mpg.dll what quavel.exe
// never does, for the end-to-end runs: it loads the library on any thread,
// opens several windows, closes them at once, presses the player's buttons
// and unloads the library while a window plays. It runs a list of steps on
// its UI thread, from its message loop (so that steps also run inside the
// modal loop of open_mpg), and reports what it saw on its standard output:
//
//   quavel_probe STEP...
//
//   load           LoadLibrary on this thread
//   load-worker    LoadLibrary on a worker thread, which then ends
//   open | modal   openDlg | open_mpg with the host's window
//   close          CloseDlg
//   wait:MS        let the message loop run MS ms
//   press:NAME     click a button of the player window that the last export
//                  showed: play, pause, stop, editor or exit
//   free           FreeLibrary; prints "free_ms N"
//   free-worker    the same on a worker thread, which then ends
//   report         prints "visible N" (the library's windows shown), "boxes N"
//                  (message boxes seen so far), "korvel 0|1" (Korvel_mpg.dll
//                  loaded) and "threads N" (the threads of the process)
//
// Every message box of the process is counted, its text printed as
// "box: TEXT", and closed, by a watcher thread. The program ends after the
// last step with exit code 0.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

#define REGISTER_CALL __attribute__((regparm(1)))
using OpenEntry = void(REGISTER_CALL*)(std::uint32_t hostAppHandle);
using CloseEntry = void(REGISTER_CALL*)();

constexpr UINT_PTR kStepTimer = 1;
const wchar_t kPlayerTitle[] = L"Korvel-soft";

HWND g_host = nullptr;
HMODULE g_library = nullptr;
std::vector<std::string> g_steps;
std::size_t g_next = 0;
DWORD g_start = 0;

CRITICAL_SECTION g_boxLock;
long g_boxes = 0;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Narrow(const std::wstring& wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/:") + 1);
}

// ---- message boxes, from a thread of their own

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (process == GetCurrentProcessId() && std::wstring(kind) == L"#32770" &&
        IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

DWORD WINAPI WatchBoxes(void*) {
    std::set<HWND> seen;
    for (;;) {
        std::vector<HWND> boxes;
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&boxes));
        for (HWND box : boxes) {
            if (seen.insert(box).second) {
                wchar_t text[512] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                EnterCriticalSection(&g_boxLock);
                ++g_boxes;
                LeaveCriticalSection(&g_boxLock);
                Say("box: " + Narrow(text));
            }
            PostMessageW(box, WM_CLOSE, 0, 0);
        }
        Sleep(50);
    }
}

long Boxes() {
    EnterCriticalSection(&g_boxLock);
    long n = g_boxes;
    LeaveCriticalSection(&g_boxLock);
    return n;
}

// ---- the library's windows

struct Shown {
    std::vector<HWND> windows;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (window != g_host && IsWindowVisible(window) && std::wstring(kind) != L"#32770" &&
        std::wstring(kind) != L"tooltips_class32")
        reinterpret_cast<Shown*>(data)->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> ShownWindows() {
    Shown shown;
    EnumThreadWindows(GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&shown));
    return shown.windows;
}

HWND ShownPlayer() {
    for (HWND window : ShownWindows()) {
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        if (std::wstring(text) == kPlayerTitle) return window;
    }
    return nullptr;
}

// A click at a point of the window's client area, posted to the child
// window under it, as the pointer would.
void Click(HWND window, POINT at) {
    ClientToScreen(window, &at);
    HWND target = window;
    for (;;) {
        POINT local = at;
        ScreenToClient(target, &local);
        HWND child = ChildWindowFromPointEx(target, local, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!child || child == target) break;
        target = child;
    }
    POINT local = at;
    ScreenToClient(target, &local);
    const LPARAM where = MAKELPARAM(local.x, local.y);
    PostMessageW(target, WM_MOUSEMOVE, 0, where);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(target, WM_LBUTTONUP, 0, where);
}

bool Press(const std::string& name) {
    // Centres of the buttons in the player's client area.
    const struct {
        const char* name;
        POINT at;
    } buttons[] = {{"stop", {39, 78}},
                   {"play", {60, 78}},
                   {"pause", {81, 78}},
                   {"editor", {131, 78}},
                   {"exit", {180, 78}}};
    HWND player = ShownPlayer();
    if (!player) return false;
    for (const auto& b : buttons)
        if (name == b.name) {
            Click(player, b.at);
            return true;
        }
    return false;
}

// ---- the library

DWORD WINAPI LoadOnWorker(void*) {
    g_library = LoadLibraryW((ProgramFolder() + L"Korvel_mpg.dll").c_str());
    return 0;
}

DWORD WINAPI FreeOnWorker(void*) {
    FreeLibrary(g_library);
    return 0;
}

void* Entry(const char* name) {
    return g_library ? reinterpret_cast<void*>(GetProcAddress(g_library, name)) : nullptr;
}

std::uint32_t HostHandle() {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(g_host));
}

int Threads() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

[[noreturn]] void Fail(const std::string& text) {
    Say("error: " + text);
    std::exit(2);
}

// Runs the steps from g_next until one asks to wait; a step that runs a
// modal loop lets the later steps run inside it.
void RunSteps() {
    KillTimer(g_host, kStepTimer);
    while (g_next < g_steps.size()) {
        const std::string step = g_steps[g_next++];
        Say("t=" + std::to_string(GetTickCount() - g_start) + " " + step);
        if (step == "load" || step == "load-worker") {
            if (step == "load") {
                LoadOnWorker(nullptr);
            } else {
                HANDLE worker = CreateThread(nullptr, 0, LoadOnWorker, nullptr, 0, nullptr);
                WaitForSingleObject(worker, INFINITE);
                CloseHandle(worker);
            }
            if (!g_library) Fail("Korvel_mpg.dll did not load");
        } else if (step == "open" || step == "modal") {
            auto open = reinterpret_cast<OpenEntry>(Entry(step == "open" ? "openDlg" : "open_mpg"));
            if (!open) Fail("no entry for " + step);
            // The later steps run inside the modal loop.
            if (step == "modal") SetTimer(g_host, kStepTimer, 1, nullptr);
            open(HostHandle());
            if (step == "modal") {
                Say("t=" + std::to_string(GetTickCount() - g_start) + " modal returned");
                // The later steps ran inside the modal loop, or wait for
                // their timer still.
                return;
            }
        } else if (step == "close") {
            auto close = reinterpret_cast<CloseEntry>(Entry("CloseDlg"));
            if (!close) Fail("no entry CloseDlg");
            close();
        } else if (step.rfind("wait:", 0) == 0) {
            SetTimer(g_host, kStepTimer, static_cast<UINT>(std::atoi(step.c_str() + 5)), nullptr);
            return;
        } else if (step.rfind("press:", 0) == 0) {
            if (!Press(step.substr(6))) Fail("no shown player window, or no button " + step);
        } else if (step == "free" || step == "free-worker") {
            const DWORD before = GetTickCount();
            if (step == "free") {
                FreeLibrary(g_library);
            } else {
                HANDLE worker = CreateThread(nullptr, 0, FreeOnWorker, nullptr, 0, nullptr);
                WaitForSingleObject(worker, INFINITE);
                CloseHandle(worker);
            }
            g_library = nullptr;
            Say("free_ms " + std::to_string(GetTickCount() - before));
        } else if (step == "report") {
            Say("visible " + std::to_string(ShownWindows().size()));
            Say("boxes " + std::to_string(Boxes()));
            Say("korvel " + std::to_string(GetModuleHandleW(L"Korvel_mpg.dll") ? 1 : 0));
            Say("threads " + std::to_string(Threads()));
        } else {
            Fail("unknown step " + step);
        }
    }
    PostQuitMessage(0);
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kStepTimer) {
        RunSteps();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        g_steps.emplace_back(argv[i]);
    InitializeCriticalSection(&g_boxLock);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    CloseHandle(CreateThread(nullptr, 0, WatchBoxes, nullptr, 0, nullptr));

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuavelProbeHost";
    RegisterClassW(&wc);
    g_host = CreateWindowExW(0, wc.lpszClassName, L"Quavel probe", WS_POPUP, 0, 0, 0, 0, nullptr,
                             nullptr, wc.hInstance, nullptr);
    g_start = GetTickCount();
    SetTimer(g_host, kStepTimer, 1, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Say("t=" + std::to_string(GetTickCount() - g_start) + " end");
    return 0;
}
