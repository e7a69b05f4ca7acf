// Controls on the headless backend. Targets: a list box of 10,000 rows
// filled in under 50 ms; a repaint of a 500 x 200 form under 2 ms.
#include "headless/headless_environment.h"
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
        list->BeginUpdate();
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
    form.SetBorderStyle(ui::FormBorderStyle::None);
    form.SetBounds(0, 0, 500, 200);
    auto* panel = new ui::Panel(&form);
    panel->SetParent(&form);
    panel->SetAlign(ui::Align::Client);
    panel->SetBevelInner(ui::BevelCut::Lowered);
    for (int i = 0; i < 8; ++i) {
        auto* b = new ui::GlyphButton(&form);
        b->SetParent(panel);
        b->SetBounds(8 + 22 * i, 160, 21, 12);
        b->SetGlyph(ui::Bitmap(18, 8, 0xFFFFFF));
        b->SetNumGlyphs(2);
        auto* l = new ui::Label(&form);
        l->SetParent(panel);
        l->SetBounds(8 + 60 * i, 8, 50, 13);
        l->SetCaption("Label " + std::to_string(i));
    }
    auto* list = new ui::ListBox(&form);
    list->SetParent(panel);
    list->SetBounds(200, 30, 137, 120);
    for (int i = 0; i < 50; ++i)
        list->AddItem("Row " + std::to_string(i));
    auto* combo = new ui::ComboBox(&form);
    combo->SetParent(panel);
    combo->SetBounds(350, 30, 140, 21);
    auto* button = new ui::Button(&form);
    button->SetParent(panel);
    button->SetBounds(350, 160, 75, 25);
    form.Show();
    ui::HeadlessWindowSystem& windows = env.Backend().Windows();
    for (auto _ : state) {
        form.InvalidateRect(form.ClientRect());
        benchmark::DoNotOptimize(windows.Render(form).Row(0));
    }
}
BENCHMARK(BM_RepaintForm500x200)->Unit(benchmark::kMicrosecond);

} // namespace
