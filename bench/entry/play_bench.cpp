// The player's cost while a track plays in real time, under Wine: starts the
// player modelessly with the track given as the start file (it plays by
// itself after 600 ms), waits a little, then measures over a span of
// seconds the processor time of every thread of the process, named by the
// module its start address lies in, the whole process's processor time and
// its private memory. Then CloseDlg.
//   play_bench track.mp3 [seconds]
//   play_bench -baseline [seconds]   the same host without the player, for
//                                    Wine's own share of the figures
#include "host_settings.h"

#include <Korvel_mpg.h>

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using OpenEntry = KorvelOpenEntry;
using CloseEntry = KorvelCloseEntry;
using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

struct ThreadCost {
    std::string module;
    double startMs = 0;
};

double Ms(const FILETIME& t) {
    return double((std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

std::string ModuleOf(void* address) {
    HMODULE module = nullptr;
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                            GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                        static_cast<const char*>(address), &module))
        return "?";
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    std::string name(path, n);
    return name.substr(name.find_last_of("\\/") + 1);
}

// Processor time of each thread of the process, by thread id.
std::map<DWORD, std::pair<std::string, double>> ThreadTimes() {
    static auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    std::map<DWORD, std::pair<std::string, double>> times;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        void* start = nullptr;
        if (query)
            query(thread, 9 /* ThreadQuerySetWin32StartAddress */, &start, sizeof(start), nullptr);
        FILETIME created, exited, kernel, user;
        if (GetThreadTimes(thread, &created, &exited, &kernel, &user)) {
            std::string name =
                entry.th32ThreadID == GetCurrentThreadId() ? "UI thread" : ModuleOf(start);
            times[entry.th32ThreadID] = {name, Ms(kernel) + Ms(user)};
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return times;
}

double ProcessMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return Ms(kernel) + Ms(user);
}

void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG message;
    while (int(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - GetTickCount(), QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_bench track.mp3 [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 20;
    HWND host = CreateWindowExW(0, L"STATIC", L"bench host", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr);
    if (std::wstring(argv[1]) == L"-baseline") {
        std::printf("baseline host, no player\n");
        std::fflush(stdout);
        Pump(DWORD(seconds) * 1000 + 4500);
        return 0;
    }
    if (!host::WriteStartChoice(argv[1])) return 1;
    HMODULE library = LoadLibraryW(L"Korvel_mpg.dll");
    if (!library) return 1;
    auto openDlg =
        reinterpret_cast<OpenEntry>(reinterpret_cast<void*>(GetProcAddress(library, "openDlg")));
    auto closeDlg =
        reinterpret_cast<CloseEntry>(reinterpret_cast<void*>(GetProcAddress(library, "CloseDlg")));
    openDlg(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host)));
    Pump(3000); // the autostart at 600 ms, and the start of playback

    const auto before = ThreadTimes();
    const double processBefore = ProcessMs();
    const DWORD start = GetTickCount();
    Pump(DWORD(seconds) * 1000);
    const double wall = double(GetTickCount() - start);
    const auto after = ThreadTimes();
    const double process = ProcessMs() - processBefore;

    std::printf("over %.0f ms of playback (percent of one core):\n", wall);
    double ours = 0;
    for (const auto& [id, entry] : after) {
        auto was = before.find(id);
        const double used = entry.second - (was != before.end() ? was->second.second : 0.0);
        // The decoder's playback thread is a C++ thread of mpegdll.dll, which
        // starts in the C runtime; Wine's own threads start in its DLLs.
        const bool own = entry.first == "UI thread" || entry.first == "mpegdll.dll" ||
                         entry.first == "msvcrt.dll" || entry.first == "Korvel_mpg.dll";
        if (own) ours += used;
        std::printf("  thread %5lu %-22s %8.1f ms  %6.3f %%%s\n", static_cast<unsigned long>(id),
                    entry.first.c_str(), used, 100.0 * used / wall, own ? "  (ours)" : "");
    }
    std::printf("our threads (window and decoder)    %6.3f %%\n", 100.0 * ours / wall);
    std::printf("whole process (Windows view)        %6.3f %%\n", 100.0 * process / wall);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof(memory));
    std::printf("private memory (PrivateUsage)       %6.2f MB\n", memory.PrivateUsage / 1048576.0);
    std::printf("working set                         %6.2f MB\n",
                memory.WorkingSetSize / 1048576.0);
    std::fflush(stdout);
    // The run script reads the process's figures from the system now.
    Pump(1500);
    closeDlg();
    Pump(200);
    FreeLibrary(library);
    return 0;
}
