// What the playing benchmarks share: the processor time of each thread of
// this process, named by the module its start address lies in. (Their
// private memory is read by the run script from Linux: Wine fills in no
// PrivateUsage, and a file of /proc opened from inside is opened by the
// wine server, so "self" there names the server.)
#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace bench {

using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

inline double Ms(const FILETIME& t) {
    return double((std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

inline std::string ModuleOf(void* address) {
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

struct ThreadTime {
    std::string module; // "main thread" for the calling thread
    double ms = 0;
};

// Processor time of each thread of the process, by thread id.
inline std::map<DWORD, ThreadTime> ThreadTimes() {
    static auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    std::map<DWORD, ThreadTime> times;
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
                entry.th32ThreadID == GetCurrentThreadId() ? "main thread" : ModuleOf(start);
            times[entry.th32ThreadID] = {name, Ms(kernel) + Ms(user)};
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return times;
}

// The decoder's playback thread is a C++ thread of mpegdll.dll, which starts
// in the C runtime; Wine's own threads start in its DLLs.
inline bool IsOwnThread(const std::string& module) {
    return module == "main thread" || module == "mpegdll.dll" || module == "msvcrt.dll" ||
           module == "Korvel_mpg.dll";
}

// Prints each thread's share of the span between two samples and returns
// the share of the process's own threads, in percent of one core.
inline double ReportThreads(const std::map<DWORD, ThreadTime>& before,
                            const std::map<DWORD, ThreadTime>& after, double wallMs) {
    double ours = 0;
    for (const auto& [id, now] : after) {
        auto was = before.find(id);
        const double used = now.ms - (was != before.end() ? was->second.ms : 0.0);
        const bool own = IsOwnThread(now.module);
        if (own) ours += used;
        std::printf("  thread %5lu %-22s %8.1f ms  %6.3f %%%s\n", static_cast<unsigned long>(id),
                    now.module.c_str(), used, 100.0 * used / wallMs, own ? "  (ours)" : "");
    }
    return 100.0 * ours / wallMs;
}

// Runs the thread's messages (there may be none) for ms milliseconds.
inline void Pump(DWORD ms) {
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

} // namespace bench
