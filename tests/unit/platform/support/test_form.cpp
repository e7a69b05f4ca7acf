/*
 * Describes two component classes to the ui library's class system, so tests can stream them and
 * see what happened. Each StaticClass builds its property table once, on first call. TestWidget
 * also enters itself in the class registry, while TestForm publishes named handlers in its
 * constructor. The handlers write to the form's own call list, whereas the load log is shared by
 * both classes.
 */
#include "test_form.h"

namespace test {

// One log for the whole process, created on first use. Entries stay until a caller clears them
// through the returned reference, so one test's names are otherwise still there in the next.
std::vector<std::string>& TestWidget::LoadLog() {
    static std::vector<std::string> log;
    return log;
}

const ui::ClassInfo& TestWidget::StaticClass() {
    static const ui::ClassInfo info =
        ui::ClassBuilder<TestWidget>("TestWidget", &Component::StaticClass())
            .String("Caption", &TestWidget::Caption, &TestWidget::SetCaption)
            .Default(std::string())
            .Integer("Count", &TestWidget::Count, &TestWidget::SetCount)
            .Default(std::int32_t{0})
            .Boolean("Flag", &TestWidget::Flag, &TestWidget::SetFlag)
            .Default(false)
            .Enumeration("Mode", {"First", "Second", "Third"}, &TestWidget::Mode,
                         &TestWidget::SetMode)
            .Set("Parts", {"Top", "Bottom", "Left"}, &TestWidget::Parts, &TestWidget::SetParts)
            .Integer("Tint", &TestWidget::Tint, &TestWidget::SetTint)
            .Colors()
            .BinaryData("Picture.Data", &TestWidget::PictureData, &TestWidget::SetPictureData)
            .Stored([](const TestWidget& w) { return !w.picture.Empty(); })
            .Event("OnAction", &TestWidget::OnAction)
            .Build();
    // Known to the form reader by name once the class is first used.
    static const bool registered = (ui::ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

TestForm::TestForm(ui::Component* owner) : Component(owner) {
    // Captures this, so the handler writes to the form that published it: a sender named "Box"
    // adds "FormAction:Box".
    PublishHandler<void(ui::Component&)>("FormAction", [this](ui::Component& sender) {
        calls.push_back("FormAction:" + sender.Name());
    });
    PublishHandler<void(ui::Component&)>("OtherAction", [this](ui::Component& sender) {
        calls.push_back("OtherAction:" + sender.Name());
    });
    // Takes an int where OnAction's handlers take a component, so a lookup by this name meets a
    // handler of another type.
    PublishHandler<void(int)>("WrongSignature", [](int) {});
}

const ui::ClassInfo& TestForm::StaticClass() {
    // The four position properties share one array: a Width of 300 lands in bounds[2].
    static const ui::ClassInfo info =
        ui::ClassBuilder<TestForm>("TestForm", &Component::StaticClass())
            .String("Caption", &TestForm::Caption, &TestForm::SetCaption)
            .Integer("Count", &TestForm::Count, &TestForm::SetCount)
            .Integer(
                "Left", [](const TestForm& f) { return f.bounds[0]; },
                [](TestForm& f, std::int32_t v) { f.bounds[0] = v; })
            .Integer(
                "Top", [](const TestForm& f) { return f.bounds[1]; },
                [](TestForm& f, std::int32_t v) { f.bounds[1] = v; })
            .Integer(
                "Width", [](const TestForm& f) { return f.bounds[2]; },
                [](TestForm& f, std::int32_t v) { f.bounds[2] = v; })
            .Integer(
                "Height", [](const TestForm& f) { return f.bounds[3]; },
                [](TestForm& f, std::int32_t v) { f.bounds[3] = v; })
            .Event("OnAction", &TestForm::OnAction)
            .Build();
    return info;
}

} // namespace test
