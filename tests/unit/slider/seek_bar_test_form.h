#pragma once
// The form of the seek bar test design (resource SEEKBARTESTFORM): the
// player window's slider with its own images, as a design gives them.
#include "slider.h"
#include "slider_module.h"
#include "ui/class_builder.h"
#include "ui/form.h"

namespace test {

class SeekBarTestForm : public ui::Form {
public:
    explicit SeekBarTestForm(ui::Component* owner) : Form(owner) {
        PublishHandler<void(ui::Component&)>(
            "Slider1Change", [this](ui::Component&) { stops.push_back(Slider1().Value()); });
        slider::RegisterSliderClasses();
        CreateFromResource();
    }
    static const ui::ClassInfo& StaticClass() {
        static const ui::ClassInfo info =
            ui::ClassBuilder<SeekBarTestForm>("SeekBarTestForm", &Form::StaticClass()).Build();
        return info;
    }
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
    TSlider& Slider1() { return *dynamic_cast<TSlider*>(FindComponent("Slider1")); }

    // The slider's values at each stop of tracking.
    std::vector<int> stops;
};

} // namespace test
