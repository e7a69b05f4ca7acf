// The slider's costs: a paint of the player window's seek bar (one keyed
// draw of the composed ruler and the thumb's), a layout update (the ruler
// composed again), and the tick spacing over a very wide range.
#include "QuavelResources.h"
#include "headless/headless_environment.h"
#include "slider.h"
#include "slider_geometry.h"
#include "ui/form.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

// A shown form with a slider of the player window's shape.
struct SeekBar {
    ui::HeadlessEnvironment env{resources::QuavelResources()};
    ui::Form* form = new ui::Form(nullptr);
    TSlider* slider = new TSlider(form);

    explicit SeekBar(TSliderOptions options) {
        form->SetBorderStyle(ui::FormBorderStyle::None);
        form->SetBounds(0, 0, 209, 107);
        slider->SetParent(form);
        slider->SetBounds(2, 16, 167, 17);
        ui::Bitmap thumb(20, 10, 0x808000), ruler(10, 10, 0x808000);
        for (int x = 0; x < 10; ++x)
            ruler.Set(x, 3, 0);
        for (int y = 2; y < 8; ++y)
            thumb.Set(5, y, 0xFF0000);
        slider->SetImageHThumb(&thumb);
        slider->SetImageHRuler(&ruler);
        slider->SetEdgeSize(1);
        slider->SetOptions(options);
        slider->SetMaxValue(1000);
        form->Show();
    }
    ~SeekBar() { ui::Form::Free(form); }
};

void BM_PaintSeekBar(benchmark::State& state) {
    SeekBar bar(TSliderOptions::FromBits(static_cast<unsigned>(state.range(0))));
    auto& windows = bar.env.Backend().Windows();
    int value = 0;
    for (auto _ : state) {
        value = (value + 370) % 1000;
        bar.slider->SetValue(value);
        benchmark::DoNotOptimize(windows.Render(*bar.form).Row(0));
    }
}
// No options (the player window's), and with the ticks.
BENCHMARK(BM_PaintSeekBar)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_LayoutUpdate(benchmark::State& state) {
    SeekBar bar({});
    int width = 167;
    for (auto _ : state) {
        width = width == 167 ? 168 : 167;
        bar.slider->SetWidth(width);
        benchmark::DoNotOptimize(bar.slider->Ruler().Row(0));
    }
}
BENCHMARK(BM_LayoutUpdate)->Unit(benchmark::kMicrosecond);

// A ruler one pixel shorter than the thumb (no travel) over a wide range
// with step 1: the ticks are drawn as one.
void BM_PaintWithoutTravel(benchmark::State& state) {
    SeekBar bar(TSliderOptions{TSliderOption::soShowPoints});
    bar.slider->SetWidth(12 + 9);
    bar.slider->SetIncrement(1);
    bar.slider->SetMaxValue(static_cast<std::int32_t>(state.range(0)));
    auto& windows = bar.env.Backend().Windows();
    for (auto _ : state) {
        bar.slider->Repaint();
        benchmark::DoNotOptimize(windows.Render(*bar.form).Row(0));
    }
}
BENCHMARK(BM_PaintWithoutTravel)->Arg(2000000)->Arg(INT_MAX)->Unit(benchmark::kMicrosecond);

void BM_TickSpacingOverTheWholeRange(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(slider::TickMultiple(INT_MIN, INT_MAX, 1, 145));
}
BENCHMARK(BM_TickSpacingOverTheWholeRange)->Unit(benchmark::kMicrosecond);

} // namespace
