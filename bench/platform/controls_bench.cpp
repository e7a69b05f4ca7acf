// Controls on the headless backend. Targets: a list box of 10,000 rows
// filled in under 50 ms; a repaint of a 500 x 200 form under 2 ms.
#include "headless/headless_environment.h"
#include "repaint_form.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The names are built before the timed loop, so a pass measures only emptying and refilling the
// list, not formatting 10,000 strings.
void BM_FillListBox10000Rows(benchmark::State& state) {
    ui::HeadlessEnvironment env;
    ui::Form form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* list = new ui::ListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 200, 260);
    list->SetMultiSelect(true);
    form.Show();
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i)
        names.push_back("Track " + std::to_string(i) + ".mp3");
    for (auto _ : state) {
        // The update bracket covers both the clear and the 10,000 adds; each BeginUpdate needs its
        // EndUpdate before the count is read.
        list->BeginUpdate();
        // From the second pass on, this drops the rows of the pass before, so the list ends each
        // pass at 10,000 rows instead of growing.
        list->Clear();
        for (const std::string& name : names)
            list->AddItem(name);
        list->EndUpdate();
        benchmark::DoNotOptimize(list->Count());
    }
}
BENCHMARK(BM_FillListBox10000Rows)->Unit(benchmark::kMillisecond);

void BM_RepaintForm500x200(benchmark::State& state) {
    ui::HeadlessEnvironment env;
    ui::Form form(nullptr);
    BuildRepaintForm(form);
    form.Show();
    ui::HeadlessWindowSystem& windows = env.Backend().Windows();
    for (auto _ : state) {
        // Marks the whole client area as needing paint before each render, so no pass measures a
        // form with nothing left to redraw.
        form.InvalidateRect(form.ClientRect());
        benchmark::DoNotOptimize(windows.Render(form).Row(0));
    }
}
BENCHMARK(BM_RepaintForm500x200)->Unit(benchmark::kMicrosecond);

} // namespace
