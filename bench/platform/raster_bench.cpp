// Filling and blitting a 500 x 200 bitmap; target: memory speed, no call per pixel.
#include "ui/raster_canvas.h"
#include "ui/raster_ops.h"

#include <benchmark/benchmark.h>

namespace {

// The raster op comes from Arg and reaches only the blit; both fills are the same in each case, so
// a difference between the cases is the blit's.
void BM_FillAndBlit500x200(benchmark::State& state) {
    const auto op = static_cast<ui::RasterOp>(state.range(0));
    ui::Bitmap source(500, 200), target(500, 200);
    ui::RasterCanvas canvas(target);
    canvas.SetBrush({ui::colors::Silver, ui::BrushStyle::Solid});
    for (auto _ : state) {
        // One pass over the bitmap is 500 x 200 x 4 = 400,000 bytes; with the blit counted twice,
        // a round comes to 1,600,000.
        ui::RasterFill(source, {0, 0, 500, 200}, 0x00808000u);
        canvas.FillRect({0, 0, 500, 200});
        canvas.Blit(0, 0, source, {0, 0, 500, 200}, op);
        benchmark::DoNotOptimize(target.Row(0));
    }
    // Two fills and one blit (read and write) per round.
    state.SetBytesProcessed(state.iterations() * 500 * 200 * 4 * 4);
}
BENCHMARK(BM_FillAndBlit500x200)
    ->Arg(static_cast<int>(ui::RasterOp::Copy))
    ->Arg(static_cast<int>(ui::RasterOp::And))
    ->Unit(benchmark::kMicrosecond);

void BM_KeyColorMask500x200(benchmark::State& state) {
    ui::Bitmap source(500, 200, 0x00808000u);
    // Sets 167 pixels off the key colour; the row wraps at the height, so x = 201 lands in row 1.
    for (int x = 0; x < 500; x += 3)
        source.Set(x, x % 200, 0x00FF0000u);
    for (auto _ : state) {
        // The mask is a new bitmap in each round, so making and destroying it is timed too.
        ui::Bitmap mask = ui::KeyColorMask(source, {0, 0, 500, 200}, 0x00808000u);
        benchmark::DoNotOptimize(mask.Row(0));
    }
}
BENCHMARK(BM_KeyColorMask500x200)->Unit(benchmark::kMicrosecond);

} // namespace
