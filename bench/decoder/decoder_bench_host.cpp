// A bench host for mpegdll.dll, run under Wine by run_decoder_bench.sh. It
// loads the library by name like a caller does and prints its figures as
// key=value lines on stdout:
//   decoder_bench_host decode IN.mp3 OUT.wav   decode to a PCM file: time from
//                                              Open to the end-of-play byte
//   decoder_bench_host waveout IN.mp3          play through wave-out device 0:
//                                              CPU time of the process and of
//                                              the playback thread
//   decoder_bench_host open IN.mp3 RUNS        Open+GetLength against reading
//                                              the file whole, alternately
// decode and waveout also print peak memory three times: in the idle host,
// after the system's output DLLs were loaded, and after playing.
#include "mpegdll.h"

#include <windows.h>
// These need windows.h first.
#include <mmsystem.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Fn0 = MpegDllCall;
using OpenFn = MpegDllOpen;
using PlayFn = MpegDllPlay;
using OutputFn = MpegDllSetOutputDevice;
using Fn1 = MpegDllSetSndDevice;

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "decoder_bench_host: %s (LastError of the system %lu)\n", what,
                 GetLastError());
    std::exit(1);
}

struct Dll {
    HMODULE module = nullptr;
    Fn0 init, deinit, Close, GetLength, LastError;
    OpenFn Open;
    PlayFn Play;
    OutputFn SetOutputDevice;
    Fn1 SetSndDevice;

    template <typename T> T Get(const char* name) {
        FARPROC p = GetProcAddress(module, name);
        if (!p) Die(name);
        return reinterpret_cast<T>(reinterpret_cast<void*>(p));
    }
    void Load() {
        module = LoadLibraryA("mpegdll.dll");
        if (!module) Die("cannot load mpegdll.dll");
        init = Get<Fn0>("init");
        deinit = Get<Fn0>("deinit");
        Close = Get<Fn0>("Close");
        GetLength = Get<Fn0>("GetLength");
        LastError = Get<Fn0>("LastError");
        Open = Get<OpenFn>("Open");
        Play = Get<PlayFn>("Play");
        SetOutputDevice = Get<OutputFn>("SetOutputDevice");
        SetSndDevice = Get<Fn1>("SetSndDevice");
        if ((init() & 0xFF) != 1) Die("init failed");
    }
    void OpenFile(const char* name) {
        Open(name, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (LastError() != 0) Die("Open failed");
    }
};

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Ms(const FILETIME& f) {
    return double((uint64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000.0;
}

double CpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        Die("GetProcessTimes failed");
    return Ms(kernel) + Ms(user);
}

struct Memory {
    double peakWorkingSetMb = 0, peakPagefileMb = 0;
};

Memory PeakMemory() {
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c))
        Die("GetProcessMemoryInfo failed");
    return {double(c.PeakWorkingSetSize) / 1048576.0, double(c.PeakPagefileUsage) / 1048576.0};
}

// Loads what the system needs for the output before the library comes:
// winmm.dll, and for wave-out the device's driver (opened once and closed).
// The figures after it tell the library's own share apart from the system's.
void LoadSystemOutput(bool waveOut) {
    HMODULE winmm = LoadLibraryA("winmm.dll");
    if (!winmm || !waveOut) return;
    using OpenFn =
        MMRESULT(WINAPI*)(LPHWAVEOUT, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD);
    using CloseFn = MMRESULT(WINAPI*)(HWAVEOUT);
    auto open =
        reinterpret_cast<OpenFn>(reinterpret_cast<void*>(GetProcAddress(winmm, "waveOutOpen")));
    auto close =
        reinterpret_cast<CloseFn>(reinterpret_cast<void*>(GetProcAddress(winmm, "waveOutClose")));
    WAVEFORMATEX wfx{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
    HWAVEOUT out = nullptr;
    if (open && close && open(&out, 0, &wfx, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) close(out);
}

void PrintMemory(const char* name, const Memory& m) {
    std::printf("%s_peak_ws_mb=%.2f\n%s_peak_pagefile_mb=%.2f\n", name, m.peakWorkingSetMb, name,
                m.peakPagefileMb);
}

// Every thread but the first, caught by the program's TLS callback as it
// starts and as it ends: where it started, which tells the playback thread
// from the system's, and the CPU time it had used when it ended. The playback
// thread is a std::thread, which winpthreads starts through the C runtime's
// _beginthreadex, so it starts in msvcrt.dll (or in mpegdll.dll itself);
// Wine's own threads start in their DLLs. Wine answers GetThreadTimes only for the calling thread,
// so each thread takes its own figure on the way out.
struct StartedThread {
    DWORD id;
    const char* start;
    double cpuMsAtEnd; // -1 while it runs
};
StartedThread g_threads[256];
LONG g_threadCount = 0;

double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    return Ms(kernel) + Ms(user);
}

void NTAPI OnThread(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH) {
        const LONG i = InterlockedIncrement(&g_threadCount) - 1;
        if (i >= LONG(std::size(g_threads))) return;
        StartedThread& t = g_threads[i];
        t.id = GetCurrentThreadId();
        t.start = nullptr;
        t.cpuMsAtEnd = -1;
        // 9: ThreadQuerySetWin32StartAddress
        NtQueryInformationThread(GetCurrentThread(), THREADINFOCLASS(9), &t.start, sizeof t.start,
                                 nullptr);
    } else if (reason == DLL_THREAD_DETACH) {
        const LONG count = std::min<LONG>(g_threadCount, LONG(std::size(g_threads)));
        for (LONG i = 0; i < count; ++i)
            if (g_threads[i].id == GetCurrentThreadId()) g_threads[i].cpuMsAtEnd = ThreadCpuMs();
    }
}
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK g_onThread =
    OnThread;

struct CpuSplit {
    double total = 0, host = 0, playback = 0, system = 0;
};

// CPU time since Mark: the process's, the host thread's, that of the playback
// threads that started and ended since, and the rest (the system's threads).
class ThreadClock {
public:
    void Mark() {
        m_marked = g_threadCount;
        m_host = ThreadCpuMs();
        m_total = CpuMs();
    }
    CpuSplit Split(HMODULE library) const {
        const HMODULE crt = GetModuleHandleA("msvcrt.dll");
        CpuSplit split;
        split.total = CpuMs() - m_total;
        split.host = ThreadCpuMs() - m_host;
        const LONG count = std::min<LONG>(g_threadCount, LONG(std::size(g_threads)));
        for (LONG i = m_marked; i < count; ++i) {
            const StartedThread& t = g_threads[i];
            HMODULE from = nullptr;
            GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               t.start, &from);
            if ((from == library || (crt && from == crt)) && t.cpuMsAtEnd >= 0)
                split.playback += t.cpuMsAtEnd;
        }
        split.system = split.total - split.host - split.playback;
        return split;
    }

private:
    LONG m_marked = 0;
    double m_host = 0, m_total = 0;
};

// Polls the end-of-play byte every pollMs. Each Sleep is a call into the wine
// server, so a host that only waits polls rarely, like a player's timer does.
void WaitForEnd(uint8_t& flag, double limitMs, DWORD pollMs) {
    const double until = NowMs() + limitMs;
    while (!std::atomic_ref<uint8_t>(flag).load()) {
        if (NowMs() > until) Die("playback did not end in time");
        Sleep(pollMs);
    }
}

int Decode(const char* in, const char* out) {
    const Memory idle = PeakMemory();
    LoadSystemOutput(false);
    const Memory system = PeakMemory();
    Dll dll;
    dll.Load();
    const double t0 = NowMs();
    dll.OpenFile(in);
    dll.SetOutputDevice(2, out);
    uint8_t ended = 0;
    if (dll.Play(0, 0, &ended) != 0) Die("Play failed");
    WaitForEnd(ended, 120000, 1);
    const double t1 = NowMs();
    const int32_t lengthMs = dll.GetLength();
    dll.Close();
    const Memory after = PeakMemory();
    std::printf("audio_ms=%d\ndecode_ms=%.1f\n", lengthMs, t1 - t0);
    PrintMemory("idle", idle);
    PrintMemory("system", system);
    PrintMemory("played", after);
    dll.deinit();
    return 0;
}

int WaveOut(const char* in) {
    const Memory idle = PeakMemory();
    LoadSystemOutput(true);
    const Memory system = PeakMemory();
    Dll dll;
    dll.Load();
    dll.OpenFile(in);
    const int32_t lengthMs = dll.GetLength();
    dll.SetOutputDevice(0, "");
    dll.SetSndDevice(0);
    uint8_t ended = 0;
    ThreadClock threads;
    threads.Mark();
    const double wall0 = NowMs();
    if (dll.Play(0, 0, &ended) != 0) Die("Play through wave-out failed");
    WaitForEnd(ended, double(lengthMs) + 60000, 50);
    const double wall1 = NowMs();
    dll.Close(); // joins the playback thread, so that its figure is in
    const CpuSplit cpu = threads.Split(dll.module);
    const Memory after = PeakMemory();
    std::printf("audio_ms=%d\nplay_wall_ms=%.1f\nplay_cpu_ms=%.1f\n", lengthMs, wall1 - wall0,
                cpu.total);
    std::printf("host_thread_cpu_ms=%.1f\nplayback_thread_cpu_ms=%.1f\nsystem_thread_cpu_ms=%.1f\n",
                cpu.host, cpu.playback, cpu.system);
    PrintMemory("idle", idle);
    PrintMemory("system", system);
    PrintMemory("played", after);
    dll.deinit();
    return 0;
}

double ReadWhole(const char* name, uint64_t& bytes) {
    const double t0 = NowMs();
    HANDLE f = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) Die("cannot open the file to read it");
    static std::vector<char> buffer(1 << 16);
    bytes = 0;
    DWORD got = 0;
    while (ReadFile(f, buffer.data(), DWORD(buffer.size()), &got, nullptr) && got > 0)
        bytes += got;
    CloseHandle(f);
    return NowMs() - t0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int OpenLength(const char* in, int runs) {
    Dll dll;
    dll.Load();
    uint64_t bytes = 0;
    ReadWhole(in, bytes); // once first, so that both read from the cache
    std::vector<double> reads, opens;
    int32_t lengthMs = 0;
    for (int i = 0; i < runs; ++i) {
        reads.push_back(ReadWhole(in, bytes));
        const double t0 = NowMs();
        dll.OpenFile(in);
        lengthMs = dll.GetLength();
        opens.push_back(NowMs() - t0);
        dll.Close();
    }
    std::printf("file_bytes=%llu\nlength_ms=%d\nread_ms=%.2f\nopen_length_ms=%.2f\n",
                static_cast<unsigned long long>(bytes), lengthMs, Median(reads), Median(opens));
    dll.deinit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (argc == 4 && std::strcmp(argv[1], "decode") == 0) return Decode(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "waveout") == 0) return WaveOut(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "open") == 0)
        return OpenLength(argv[2], std::max(1, std::atoi(argv[3])));
    std::fprintf(stderr, "usage: decoder_bench_host decode IN OUT | waveout IN | open IN RUNS\n");
    return 2;
}
