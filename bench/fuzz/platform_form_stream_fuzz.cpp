// libFuzzer target: the form stream reader on hostile input. Parsing must
// either succeed or raise FormStreamError; applying a parsed stream to a form
// may also raise the platform's errors, but must never crash or read out of
// bounds. A stream that reads must write back and parse again.
#include "headless/headless_environment.h"
#include "sys/exception.h"
#include "ui/bitmap.h"
#include "ui/class_builder.h"
#include "ui/form_stream.h"
#include "ui/timer.h"

#include <cstdlib>

namespace {

class FuzzWidget : public ui::Component {
public:
    explicit FuzzWidget(ui::Component* owner) : Component(owner) {}
    static const ui::ClassInfo& StaticClass() {
        static const ui::ClassInfo info =
            ui::ClassBuilder<FuzzWidget>("FuzzWidget", &Component::StaticClass())
                .Integer(
                    "Left", [](const FuzzWidget& w) { return w.left; },
                    [](FuzzWidget& w, std::int32_t v) { w.left = v; })
                .Idents({{"Black", 0}})
                .String(
                    "Caption", [](const FuzzWidget& w) { return w.caption; },
                    [](FuzzWidget& w, const std::string& v) { w.caption = v; })
                .Boolean(
                    "Visible", [](const FuzzWidget& w) { return w.visible; },
                    [](FuzzWidget& w, bool v) { w.visible = v; })
                .Enumeration(
                    "Kind", {"kA", "kB"}, [](const FuzzWidget& w) { return w.kind; },
                    [](FuzzWidget& w, int v) { w.kind = v; })
                .Set(
                    "Parts", {"pA", "pB", "pC"}, [](const FuzzWidget& w) { return w.parts; },
                    [](FuzzWidget& w, std::uint32_t v) { w.parts = v; })
                .BinaryData(
                    "Picture.Data",
                    [](const FuzzWidget& w) { return ui::Binary(w.picture.WriteData()); },
                    [](FuzzWidget& w, const ui::Binary& v) { w.picture.ReadData(v); })
                .Stored([](const FuzzWidget& w) { return !w.picture.Empty(); })
                .Event("OnClick", &FuzzWidget::OnClick)
                .Build();
        // Known to the form reader by name once the class is first used.
        static const bool registered = (ui::ClassRegistry::Register(info), true);
        (void)registered;
        return info;
    }
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t left = 0;
    std::string caption;
    bool visible = false;
    int kind = 0;
    std::uint32_t parts = 0;
    ui::Bitmap picture;
    ui::NotifyEvent OnClick;
};

class FuzzForm : public ui::Component {
public:
    FuzzForm() : Component(nullptr) {
        PublishHandler<void(ui::Component&)>("Click", [](ui::Component&) {});
    }
    static const ui::ClassInfo& StaticClass() {
        static const ui::ClassInfo info =
            ui::ClassBuilder<FuzzForm>("FuzzForm", &Component::StaticClass()).Build();
        return info;
    }
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ui::HeadlessEnvironment env;
    FuzzWidget::StaticClass();
    ui::ClassRegistry::Register(ui::Timer::StaticClass());
    std::span<const std::uint8_t> input(data, size);
    try {
        ui::ParseForm(input);
    } catch (const ui::FormStreamError&) {
        return 0;
    }
    FuzzForm form;
    try {
        ui::ReadForm(input, form);
    } catch (const sys::Exception&) {
        return 0;
    }
    std::vector<std::uint8_t> again = ui::WriteForm(form);
    ui::ParseForm(again); // what was written must read
    return 0;
}
