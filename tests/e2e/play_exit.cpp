// play_exit.exe: a host that plays a track through mpegdll.dll, calls deinit
// while it plays and ends at once, for the end-to-end runs: a playback or
// device-closing thread left running by deinit must not keep the process
// from exiting.
//
//   play_exit track.mp3 MS [free]
//
// Plays for MS ms, calls deinit, prints "deinit_ms N" (how long it took) and
// "decoder_threads N" (of the threads started by the C runtime while it
// played, as the decoder's are, those still running when deinit returned), with "free" also unloads
// the library, and returns from main.
#include <windows.h>

#include <tlhelp32.h>

#include "mpegdll.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

// The threads of this process, other than the calling one, that started in
// the C runtime (the decoder's C++ threads; Wine's own start in its DLLs),
// opened to be waited for.
std::vector<HANDLE> RuntimeThreads() {
    static auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    const HMODULE runtime = GetModuleHandleW(L"msvcrt.dll");
    std::vector<HANDLE> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() ||
            entry.th32ThreadID == GetCurrentThreadId())
            continue;
        HANDLE thread =
            OpenThread(THREAD_QUERY_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        void* start = nullptr;
        HMODULE module = nullptr;
        if (query && runtime &&
            query(thread, 9 /* ThreadQuerySetWin32StartAddress */, &start, sizeof(start),
                  nullptr) == 0 &&
            GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCWSTR>(start), &module) &&
            module == runtime)
            threads.push_back(thread);
        else
            CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return threads;
}

template <typename T> T Entry(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: play_exit track.mp3 MS [free]\n");
        return 2;
    }
    HMODULE module = LoadLibraryW(L"mpegdll.dll");
    if (!module) return 1;
    auto init = Entry<MpegDllInit>(module, "init");
    auto open = Entry<MpegDllOpen>(module, "Open");
    auto play = Entry<MpegDllPlay>(module, "Play");
    auto last = Entry<MpegDllCall>(module, "LastError");
    auto deinit = Entry<MpegDllDeinit>(module, "deinit");
    if (!init || !open || !play || !last || !deinit || !(init() & 0xFF)) return 1;
    open(argv[1], MPEGDLL_BY_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (last() != 0) return 1;
    std::uint8_t ended = 0;
    if (play(0, 0, &ended) != 0) return 1;
    Sleep(DWORD(std::atoi(argv[2])));
    const std::vector<HANDLE> threads = RuntimeThreads();
    const DWORD before = GetTickCount();
    deinit();
    const DWORD took = GetTickCount() - before;
    int left = 0;
    for (HANDLE thread : threads)
        left += WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
    std::printf("deinit_ms %lu\ndecoder_threads %d\n", static_cast<unsigned long>(took), left);
    std::fflush(stdout);
    if (argc > 3) FreeLibrary(module);
    return 0;
}
