// The cost of one polling tick of TQuavelPlayer while a track plays: its
// time, its calls into the decoder library (two: GetCurrentPos and
// LastError) and its heap allocations (none), counted by a replaced global
// operator new. A run that misses either count is reported as an error.
#include "decoder_entries.h"
#include "headless/headless_environment.h"
#include "quavel_player.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
long g_decoderCalls = 0;

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

// A decoder module that plays for ever and counts the calls it gets.
std::int32_t MPEGDLL_CALL Counted() {
    ++g_decoderCalls;
    return 0;
}
std::int32_t MPEGDLL_CALL CountedInt(std::int32_t) {
    return Counted();
}
std::int32_t MPEGDLL_CALL Init() {
    return 1;
}
std::int32_t MPEGDLL_CALL Position() {
    ++g_decoderCalls;
    return 1500;
}
std::int32_t MPEGDLL_CALL Length() {
    return 4000;
}
std::int32_t MPEGDLL_CALL Open(const char*, std::int32_t, MpegDllOpenProc, MpegDllCloseProc,
                               MpegDllRestartProc, MpegDllReadProc, MpegDllSeekProc,
                               MpegDllSizeProc, void*) {
    return 0;
}
std::int32_t MPEGDLL_CALL Play(std::int32_t, std::int32_t, std::uint8_t*) {
    return 0;
}
std::int32_t MPEGDLL_CALL Output(std::int32_t, const char*) {
    return 0;
}

template <class F> void* Address(F f) {
    return reinterpret_cast<void*>(f);
}

sys::HeadlessServices::EntryTable Module() {
    sys::HeadlessServices::EntryTable table;
    for (const char* name :
         {"deinit", "Stop", "Restart", "Close", "GetFrequency", "GetBitrate", "GetLayer",
          "GetStereoMode", "GetPlayerMode", "ResetPlayerMode", "LastError"})
        table[name] = Address(&Counted);
    for (const char* name : {"Pause", "SetPriority", "Seek", "SetSndDevice"})
        table[name] = Address(&CountedInt);
    table["init"] = Address(&Init);
    table["GetCurrentPos"] = Address(&Position);
    table["GetLength"] = Address(&Length);
    table["Open"] = Address(&Open);
    table["Play"] = Address(&Play);
    table["SetOutputDevice"] = Address(&Output);
    return table;
}

// A component playing with the player window's settings and a position handler.
struct Playing {
    Playing() {
        env.Services().RegisterModule("mpegdll.dll", Module());
        player.SetUseTimer(true);
        player.SetTimerFreq(500);
        player.SetStreamName("a.mp3");
        player.OnPosUpdate = [this](std::int32_t pos, std::int32_t len) { shown = pos + len; };
        player.LoadDecoder();
        player.Play();
    }
    ~Playing() { player.UnloadDecoder(); }

    ui::HeadlessEnvironment env;
    TQuavelPlayer player{nullptr};
    std::int32_t shown = 0;
};

void Report(benchmark::State& state, long calls, long allocations, bool check) {
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["decoder_calls_per_tick"] = static_cast<double>(calls) / ticks;
    state.counters["allocations_per_tick"] = static_cast<double>(allocations) / ticks;
    if (check && (calls != 2 * static_cast<long>(state.iterations()) || allocations != 0))
        state.SkipWithError("a tick must make two decoder calls and no heap allocation");
}

// The component's own work: TimerTick as the timer calls it.
void BM_PollingTick(benchmark::State& state) {
    Playing p;
    g_decoderCalls = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        p.player.TimerTick(p.player);
        benchmark::DoNotOptimize(p.shown);
    }
    Report(state, g_decoderCalls, g_allocations.load() - before, true);
}
BENCHMARK(BM_PollingTick);

// The same tick through the headless timer dispatch and the virtual clock,
// for comparison; the platform's share is not checked here.
void BM_PollingTickThroughTheTimer(benchmark::State& state) {
    Playing p;
    g_decoderCalls = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        p.env.Backend().Advance(500);
        benchmark::DoNotOptimize(p.shown);
    }
    Report(state, g_decoderCalls, g_allocations.load() - before, false);
}
BENCHMARK(BM_PollingTickThroughTheTimer);

} // namespace

BENCHMARK_MAIN();
