// The player window's own costs on the headless backend: making the window
// from its design, its start-up with a saved track and its first painting
// (the window's share of the time from open_mpg to a painted window), and
// one position report while a track plays with the repaint it causes (the
// window's share of the processor time while playing, two reports a
// second).
#include "QuavelResources.h"
#include "formm.h"
#include "headless/headless_environment.h"
#include "quavel_player.h"
#include "scripted_decoder.h"
#include "settings_schema.h"
#include "slider/slider_module.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Drive c: on a temporary folder with c:\prog\quavel.exe and a saved track
// c:\music\SONG.MP3 in the settings.
struct Machine {
    ui::HeadlessEnvironment env{resources::QuavelResources()};
    test::ScriptedDecoder decoder{env.Services()};
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("quavel_window_bench_" + std::to_string(getpid()));

    Machine() {
        std::filesystem::create_directories(root / "prog");
        std::filesystem::create_directories(root / "music");
        std::ofstream(root / "music" / "SONG.MP3") << "mp3";
        auto& files = env.Services().HostFiles();
        files.MapDrive("c:", root.string());
        files.SetMainModulePath("c:\\prog\\quavel.exe");
        auto& registry = env.Services().Registry();
        const std::string key = settings::kKey;
        registry.SetValueDirect(key, "Left", sys::RegistryValue::Dword(10));
        registry.SetValueDirect(key, "Top", sys::RegistryValue::Dword(10));
        registry.SetValueDirect(key, "start_file",
                                sys::RegistryValue::String("c:\\music\\SONG.MP3"));
        registry.SetValueDirect(key, "play_list", sys::RegistryValue::String("noname.m3u"));
        registry.SetValueDirect(key, "start_vol", sys::RegistryValue::Dword(0xFFFFFFFFu));
        registry.SetValueDirect(key, "start_list", sys::RegistryValue::Dword(0));
        decoder.SetResult("GetLength", 245300);
        decoder.SetResult("GetFrequency", 44100);
        decoder.SetResult("GetBitrate", 128000);
        decoder.SetResult("GetStereoMode", 1);
        slider::StartSliderModule();
    }
    ~Machine() { std::filesystem::remove_all(root); }
};

void BM_CreateStartAndPaint(benchmark::State& state) {
    Machine machine;
    auto& windows = machine.env.Backend().Windows();
    for (auto _ : state) {
        window::PlayerState players;
        auto* form = new TFormm(nullptr, players);
        form->Show();
        benchmark::DoNotOptimize(windows.Render(*form).Row(0));
        state.PauseTiming();
        ui::Form::Free(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateStartAndPaint)->Unit(benchmark::kMillisecond);

void BM_PositionReportWhilePlaying(benchmark::State& state) {
    Machine machine;
    auto& windows = machine.env.Backend().Windows();
    window::PlayerState players;
    auto* form = new TFormm(nullptr, players);
    form->Show();
    machine.env.Backend().Advance(600); // the autostart
    std::int32_t position = 0;
    for (auto _ : state) {
        position = (position + 500) % 245000;
        machine.decoder.SetResult("GetCurrentPos", position);
        machine.env.Backend().Advance(500);
        benchmark::DoNotOptimize(windows.Render(*form).Row(0));
    }
    machine.decoder.ClearCalls();
    ui::Form::Free(form);
}
BENCHMARK(BM_PositionReportWhilePlaying)->Unit(benchmark::kMicrosecond);

} // namespace
