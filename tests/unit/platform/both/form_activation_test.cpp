// When a form's activation event is raised: each time the form becomes the
// active form of the program, at its showing and again when a modal form it
// owns closes, on both backends alike.
#include "test_platform.h"

#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

void Record(ui::Form& form, const std::string& name, std::vector<std::string>& events) {
    form.OnShow = [&events, name](ui::Component&) { events.push_back(name + " show"); };
    form.OnHide = [&events, name](ui::Component&) { events.push_back(name + " hide"); };
    form.OnActivate = [&events, name](ui::Component&) { events.push_back(name + " activate"); };
    form.OnDeactivate = [&events, name](ui::Component&) { events.push_back(name + " deactivate"); };
}

TEST(FormActivation, RaisedAtShowingAndAgainWhenAModalFormItOwnsCloses) {
    std::vector<std::string> events;
    ui::Form owner(nullptr);
    owner.SetBounds(40, 40, 240, 160);
    ui::Form dialog(nullptr);
    dialog.SetBounds(80, 80, 160, 100);
    Record(owner, "owner", events);
    Record(dialog, "dialog", events);
    auto previousActivate = dialog.OnActivate;
    dialog.OnActivate = [&](ui::Component& sender) {
        previousActivate(sender);
        ui::Application::Instance().Post([&] { dialog.SetModalResult(ui::ModalResult::Ok); });
    };
    owner.Show();
    Platform::Get().RunFor(100);
    // Showing the active form again brings it to the front; it was active.
    owner.Show();
    Platform::Get().RunFor(100);
    events.push_back("modal");
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    events.push_back("returned");
    Platform::Get().RunFor(100);
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &owner);
    EXPECT_EQ(events,
              (std::vector<std::string>{"owner show", "owner activate", "modal", "dialog show",
                                        "owner deactivate", "dialog activate", "dialog hide",
                                        "dialog deactivate", "owner activate", "returned"}));
    owner.Hide();
}

TEST(FormActivation, AFormIsActiveAgainWithItsFocusWhenItsMessageBoxCloses) {
    std::vector<std::string> events;
    ui::Form form(nullptr);
    form.SetBounds(40, 40, 240, 160);
    Record(form, "form", events);
    auto* edit = new ui::ComboBox(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 100, 21);
    form.Show();
    Platform::Get().RunFor(100);
    form.SetActiveControl(edit);
    events.clear();
    ui::Application::Instance().MessageBox(ui::ErrorMessageBox("Unable to load Playlist!"));
    Platform::Get().RunFor(100);
    EXPECT_EQ(ui::Screen::Instance().ActiveForm(), &form);
    EXPECT_EQ(form.ActiveControl(), edit);
    // For the program the form stayed the active one.
    EXPECT_EQ(events, std::vector<std::string>{});
    Platform::Get().TakeMessageBoxes();
    form.Hide();
}

} // namespace
} // namespace test
