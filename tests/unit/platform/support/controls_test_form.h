/*
 * A form that is built from its resource and notes which handlers ran. The constructor publishes
 * the handlers by name and then creates the controls, whose events add to calls or drawn; tests
 * find the controls through Get.
 */
#pragma once
// The form class of the controls test design (resource CONTROLSTESTFORM):
// its handlers record what they were called for.
#include "ui/class_builder.h"
#include "ui/form.h"
#include "ui/list_box.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace test {

class ControlsTestForm : public ui::Form {
public:
    explicit ControlsTestForm(ui::Component* owner) : Form(owner) {
        PublishHandler<void(ui::Component&)>("FormCreate",
                                             [this](ui::Component&) { calls.push_back("create"); });
        PublishHandler<void(ui::Component&)>("RemoveButtonClick", [this](ui::Component& s) {
            calls.push_back("remove " + s.Name());
        });
        PublishHandler<void(ui::Component&, int, ui::Rect, ui::OwnerDrawState)>(
            "ListDrawItem", [this](ui::Component&, int index, ui::Rect, ui::OwnerDrawState) {
                drawn.push_back(index);
            });
        // Comes after the handlers are published, so that the names in the resource can be bound
        // to them.
        CreateFromResource();
    }
    static const ui::ClassInfo& StaticClass() {
        // Built once, on the first call, and shared by all forms of this class.
        static const ui::ClassInfo info =
            ui::ClassBuilder<ControlsTestForm>("ControlsTestForm", &Form::StaticClass()).Build();
        return info;
    }
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
    template <class T> T& Get(const char* name) {
        auto* c = dynamic_cast<T*>(FindComponent(name));
        // The cast gives null both for a missing component and for one of another type, so either
        // ends in the exception.
        if (!c) throw std::logic_error(std::string("no ") + name);
        return *c;
    }

    std::vector<std::string> calls;
    std::vector<int> drawn;
};

} // namespace test
