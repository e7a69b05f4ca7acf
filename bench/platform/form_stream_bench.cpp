// Reading the form stream of a window with 40 controls; target: under 1 ms.
#include "headless/headless_environment.h"
#include "ui/class_builder.h"
#include "ui/form_stream.h"

#include <benchmark/benchmark.h>

namespace {

// A control-sized component: bounds, caption, hint, colours, flags, events.
class BenchControl : public ui::Component {
public:
    explicit BenchControl(ui::Component* owner) : Component(owner) {}
    // The table is a function-local static, built on the first call and shared by reference
    // afterwards. Each property pairs its stream name with a getter and a setter, and Idents
    // belongs to the Integer just before it, here Color. Registration is a second static that
    // takes the finished table, so it too runs once, after the build.
    static const ui::ClassInfo& StaticClass() {
        static const ui::ClassInfo info =
            ui::ClassBuilder<BenchControl>("BenchControl", &Component::StaticClass())
                .Integer(
                    "Left", [](const BenchControl& c) { return c.left; },
                    [](BenchControl& c, std::int32_t v) { c.left = v; })
                .Integer(
                    "Top", [](const BenchControl& c) { return c.top; },
                    [](BenchControl& c, std::int32_t v) { c.top = v; })
                .Integer(
                    "Width", [](const BenchControl& c) { return c.width; },
                    [](BenchControl& c, std::int32_t v) { c.width = v; })
                .Integer(
                    "Height", [](const BenchControl& c) { return c.height; },
                    [](BenchControl& c, std::int32_t v) { c.height = v; })
                .String(
                    "Caption", [](const BenchControl& c) { return c.caption; },
                    [](BenchControl& c, const std::string& v) { c.caption = v; })
                .String(
                    "Hint", [](const BenchControl& c) { return c.hint; },
                    [](BenchControl& c, const std::string& v) { c.hint = v; })
                .Integer(
                    "Color", [](const BenchControl& c) { return c.color; },
                    [](BenchControl& c, std::int32_t v) { c.color = v; })
                .Idents({{"Black", 0}, {"Lime", 0x00FF00}, {"Silver", 0xC0C0C0}})
                .Boolean(
                    "Enabled", [](const BenchControl& c) { return c.enabled; },
                    [](BenchControl& c, bool v) { c.enabled = v; })
                .Boolean(
                    "ShowHint", [](const BenchControl& c) { return c.showHint; },
                    [](BenchControl& c, bool v) { c.showHint = v; })
                .Enumeration(
                    "Align", {"None", "Top", "Client"},
                    [](const BenchControl& c) { return c.align; },
                    [](BenchControl& c, int v) { c.align = v; })
                .Set(
                    "Style", {"Bold", "Italic"}, [](const BenchControl& c) { return c.style; },
                    [](BenchControl& c, std::uint32_t v) { c.style = v; })
                .Event("OnClick", &BenchControl::OnClick)
                .Event("OnMouseDown", &BenchControl::OnMouseDown)
                .Build();
        // Known to the form reader by name once the class is first used.
        static const bool registered = (ui::ClassRegistry::Register(info), true);
        (void)registered;
        return info;
    }
    // Gives the table of the actual class when the object is held as a plain Component.
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t left = 0, top = 0, width = 0, height = 0, color = 0;
    std::string caption, hint;
    bool enabled = true, showHint = false;
    int align = 0;
    std::uint32_t style = 0;
    ui::NotifyEvent OnClick, OnMouseDown;
};

class BenchForm : public ui::Component {
public:
    // The handlers are published under the names that FortyControls passes to Bind. Each new form
    // publishes them in its constructor, so they are there before ReadForm meets the events; the
    // names in both places must stay the same.
    BenchForm() : Component(nullptr) {
        PublishHandler<void(ui::Component&)>("ControlClick", [](ui::Component&) {});
        PublishHandler<void(ui::Component&)>("ControlMouseDown", [](ui::Component&) {});
    }
    // Unlike BenchControl, this class is not registered here: the benchmark constructs the form
    // itself and hands it to the reader.
    static const ui::ClassInfo& StaticClass() {
        static const ui::ClassInfo info =
            ui::ClassBuilder<BenchForm>("BenchForm", &Component::StaticClass()).Build();
        return info;
    }
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
};

// Builds a form with 40 named controls and returns it as stream bytes. The form is gone on return,
// so the timed loop works from the bytes alone.
std::vector<std::uint8_t> FortyControls() {
    BenchForm form;
    for (int i = 0; i < 40; ++i) {
        auto* c = new BenchControl(&form);
        // Names run from Control0 to Control39, so no two controls of the form share one.
        c->SetName("Control" + std::to_string(i));
        c->left = i * 5;
        c->top = i * 3;
        c->width = 21;
        c->height = 12;
        c->caption = "Кнопка " + std::to_string(i);
        c->hint = "Подсказка для кнопки";
        // Odd controls get 0x00FF00, which has the identifier Lime; even ones get 0x123456, which
        // matches none, so the stream holds both kinds of colour.
        c->color = i % 2 ? 0x00FF00 : 0x123456;
        c->showHint = true;
        // Stays within the three Align names: control 5 gets 5 % 3 = 2, Client. The style below
        // runs from 0 to 3, the values two set members can take.
        c->align = i % 3;
        c->style = i % 4;
        // A lambda has no form in a byte stream, so the handler's name goes with it.
        c->OnClick.Bind([](ui::Component&) {}, "ControlClick");
        c->OnMouseDown.Bind([](ui::Component&) {}, "ControlMouseDown");
    }
    return ui::WriteForm(form);
}

void BM_ReadFormOf40Controls(benchmark::State& state) {
    ui::HeadlessEnvironment env;
    // Called for its side effect: the class must be registered before the reader has to create
    // controls by name.
    BenchControl::StaticClass();
    const std::vector<std::uint8_t> stream = FortyControls();
    for (auto _ : state) {
        // A new form each pass keeps controls from piling up; making and destroying it and its
        // controls is part of the measured time.
        BenchForm form; // the reader creates the 40 controls through the class registry
        ui::ReadForm(stream, form);
        benchmark::DoNotOptimize(form.Components().data());
    }
    // Reports the stream's size beside the time, so a change in timing can be told from a change
    // in the amount of data.
    state.counters["bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_ReadFormOf40Controls)->Unit(benchmark::kMicrosecond);

} // namespace
