// Controls on the win32 backend, with real windows and native controls.
// Targets: a list box of 10,000 rows filled in under 50 ms; a repaint of a
// 500 x 200 form under 2 ms. Prints one line per case: its name, the median
// and the fastest of the runs, the processor time of this process (a mean
// of the runs), all in microseconds, and "ok" or "FAILED"; exits with 1
// when a median misses its target. Under Wine the times vary from run to
// run with the share of the X server and of Wine's server. No benchmark
// library exists for the mingw target, so this is a small harness of its
// own.
#include "repaint_form.h"
#include "ui/application.h"
#include "ui/backend/win_peer.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"
#include "win32/win32_environment.h"

#include "win32/windows_header.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
    double medianUs;
    double fastestUs;
    double cpuUs; // this process's processor time, the mean of the runs
};

// Processor time of the process in microseconds. The X server and Wine's
// server do part of the work in processes of their own.
double ProcessCpuUs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto us = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10.0;
    };
    return us(kernel) + us(user);
}

// Runs the case a few times to warm up, then `runs` times, timing each.
Result Measure(int runs, const std::function<void()>& once) {
    for (int i = 0; i < 3; ++i)
        once();
    std::vector<double> times;
    double cpuStart = ProcessCpuUs();
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        once();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    double cpu = (ProcessCpuUs() - cpuStart) / runs;
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), cpu};
}

bool Report(const char* name, Result r, double targetUs) {
    bool ok = r.medianUs < targetUs;
    std::printf("%-22s median %9.1f us  fastest %9.1f us  cpu %9.1f us  target < %.0f us: %s\n",
                name, r.medianUs, r.fastestUs, r.cpuUs, targetUs, ok ? "ok" : "FAILED");
    return ok;
}

void DrainMessages() {
    ui::Application::Instance().ProcessMessages();
}

bool FillListBox() {
    ui::Form form(nullptr);
    form.SetCaption("Fill bench");
    form.SetBounds(0, 0, 300, 300);
    auto* list = new ui::ListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 200, 260);
    list->SetMultiSelect(true);
    form.Show();
    DrainMessages();
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i)
        names.push_back("Track " + std::to_string(i) + ".mp3");
    Result r = Measure(15, [&] {
        list->BeginUpdate();
        list->Clear();
        for (const std::string& name : names)
            list->AddItem(name);
        list->EndUpdate();
        // The repaint the fill asked for is part of the fill.
        list->Peer()->Update();
    });
    form.Hide();
    return Report("FillListBox10000Rows", r, 50000.0);
}

bool RepaintForm() {
    ui::Form form(nullptr);
    form.SetCaption("Repaint bench");
    auto [panel, list, combo, button] = BuildRepaintForm(form);
    form.Show();
    DrainMessages();
    // The whole form, native children included, painted now.
    Result r = Measure(51, [&] {
        form.InvalidateRect(form.ClientRect());
        panel->InvalidateRect(panel->ClientRect());
        list->InvalidateRect(list->ClientRect());
        combo->InvalidateRect(combo->ClientRect());
        button->InvalidateRect(button->ClientRect());
        form.Peer()->Update();
        panel->Peer()->Update();
        list->Peer()->Update();
        combo->Peer()->Update();
        button->Peer()->Update();
    });
    form.Hide();
    return Report("RepaintForm500x200", r, 2000.0);
}

} // namespace

int main() {
    ui::Win32Environment env;
    bool ok = FillListBox();
    ok = RepaintForm() && ok;
    return ok ? 0 : 1;
}
