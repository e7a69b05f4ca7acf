// A form read from its design resource: controls made by class name, their
// properties, parents, tab order, menu, dialog and event bindings.
#include "ControlsTestResources.h"
#include "controls_test_form.h"
#include "test_platform.h"

#include "headless/headless_environment.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/control_classes.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_dialog.h"
#include "ui/file_list_box.h"
#include "ui/form.h"
#include "ui/form_stream.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Puts the embedded resources into the headless backend before the test body runs, so that a
// ControlsTestForm made there finds its design. Each test makes its own form, since some need to
// set up the screen first.
class DesignForm : public ::testing::Test {
protected:
    DesignForm() {
        for (const ui::EmbeddedResource& r : resources::ControlsTestResources())
            HeadlessOnly().Backend().AddResource(
                r.kind, r.name, std::vector<std::uint8_t>(r.data, r.data + r.size));
    }
};

// The form is read in its constructor, so most values are checked without showing it. Active
// control, position and drawing come last because they are checked after Show and Render.
TEST_F(DesignForm, ControlsComeFromTheDesignWithTheirProperties) {
    ControlsTestForm form(nullptr);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"create"}));
    EXPECT_EQ(form.Caption(), "Playlist Editor");
    EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::ToolWindow);
    EXPECT_EQ(form.ClientWidth(), 503);
    EXPECT_EQ(form.ClientHeight(), 184);
    ASSERT_NE(form.Menu(), nullptr);
    EXPECT_EQ(form.Menu()->Name(), "MainMenu1");
    const ui::MenuItem& file = *form.Menu()->Items().Items().at(0);
    EXPECT_EQ(file.Caption(), "&Файл");
    ASSERT_EQ(file.Items().size(), 2u);
    EXPECT_TRUE(file.Items()[1]->IsSeparator());
    // Clicking the item proves that its event is bound to a method of the form. The handler adds
    // to calls, which already holds "create", so the newest entry is the one to look at.
    file.Items()[0]->Click();
    EXPECT_EQ(form.calls.back(), "remove NewPlaylist1");

    auto& list = form.Get<ui::ListBox>("PlayListBox");
    EXPECT_EQ(list.Parent(), &form);
    EXPECT_EQ(list.BoundsRect(), ui::Rect::FromSize(16, 24, 137, 132));
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(list.GetColor(), ui::Color::System(ui::SystemColor::TooltipBackground));
    EXPECT_EQ(list.GetDragMode(), ui::DragMode::Automatic);
    EXPECT_EQ(list.OnDrawItem.HandlerName(), "ListDrawItem");
    EXPECT_EQ(list.GetFont().name, "MS Sans Serif"); // the form's, by ParentFont
    auto& combo = form.Get<ui::ComboBox>("edit1");
    auto& ok = form.Get<ui::Button>("OKButton");
    // The tab order differs from the order in which the design is checked here: edit1 comes before
    // PlayListBox. Panel1 has its own place in it, while AddButton, which lies inside the panel,
    // is not in the form's list.
    EXPECT_EQ(form.TabList(),
              (std::vector<ui::WinControl*>{&combo, &list, &ok, &form.Get<ui::Panel>("Panel1")}));
    EXPECT_EQ(combo.DragCursor(), ui::cursors::Help);
    EXPECT_TRUE(ok.Default());
    EXPECT_EQ(ok.GetModalResult(), ui::ModalResult::Ok);

    auto& add = form.Get<ui::GlyphButton>("AddButton");
    EXPECT_EQ(add.Parent(), &form.Get<ui::Panel>("Panel1"));
    EXPECT_EQ(add.Glyph().Width(), 8);
    EXPECT_EQ(add.ShownGlyph(), 1);
    EXPECT_TRUE(add.ShowHint()); // from the panel
    EXPECT_EQ(add.Hint(), "Добавить");
    auto& label = form.Get<ui::Label>("Label5");
    // A design can refer to another control. The reference must end as a pointer to this form's
    // own PlayListBox.
    EXPECT_EQ(label.FocusControl(), &list);
    EXPECT_EQ(form.Get<ui::Bevel>("Bevel1").Width(), 503);

    auto& dialog = form.Get<ui::OpenDialog>("OpenDialog");
    EXPECT_EQ(dialog.DefaultExt(), "m3u");
    // The set is compared as bits: 1 + 2 + 4 + 16 = 23, so the bit of value 8 must be clear.
    EXPECT_EQ(dialog.Options(), 1u | 2u | 4u | 16u);

    form.Show();
    EXPECT_EQ(form.ActiveControl(), &combo); // first in the tab order
    EXPECT_EQ(form.Left(), (1280 - form.Width()) / 2);
    HeadlessOnly().Backend().Windows().Render(form);
    // Both items, "one" and "two", are drawn through the form's handler, in order and once each.
    EXPECT_EQ(form.drawn, (std::vector<int>{0, 1}));
}

// Designs name the controls by their C++ classes; the shadowed label by
// the name the system gives it.
TEST(DesignClasses, EveryControlClassIsKnownByTheNameDesignsUse) {
    // This test uses no form, so it registers the classes itself before looking them up.
    ui::RegisterControlClasses();
    const std::pair<const char*, const ui::ClassInfo*> classes[] = {
        {"Panel", &ui::Panel::StaticClass()},
        {"GlyphButton", &ui::GlyphButton::StaticClass()},
        {"ListBox", &ui::ListBox::StaticClass()},
        {"ComboBox", &ui::ComboBox::StaticClass()},
        {"Label", &ui::Label::StaticClass()},
        {"TShadowLabel", &ui::ShadowLabel::StaticClass()},
        {"Picture", &ui::Picture::StaticClass()},
        {"Bevel", &ui::Bevel::StaticClass()},
        {"Button", &ui::Button::StaticClass()},
        {"FileListBox", &ui::FileListBox::StaticClass()},
        {"DirectoryListBox", &ui::DirectoryListBox::StaticClass()},
        {"DriveComboBox", &ui::DriveComboBox::StaticClass()},
        {"MainMenu", &ui::MainMenu::StaticClass()},
        {"MenuItem", &ui::MenuItem::StaticClass()},
        {"OpenDialog", &ui::OpenDialog::StaticClass()},
        {"SaveDialog", &ui::SaveDialog::StaticClass()},
        {"Timer", &ui::Timer::StaticClass()},
    };
    for (const auto& [name, info] : classes)
        EXPECT_EQ(ui::ClassRegistry::Find(name), info) << name;
}

TEST_F(DesignForm, ADesignIsScaledToTheScreensDensity) {
    // The density counts while the form is being made, so it is set before and put back to 96
    // straight after. The checks below then also show that the form keeps its scaled sizes.
    HeadlessOnly().Backend().Windows().SetPixelsPerInch(120);
    ControlsTestForm form(nullptr);
    HeadlessOnly().Backend().Windows().SetPixelsPerInch(96);
    // The factor is 120 / 96 = 1.25 with rounding to the nearest pixel: 503 becomes 628.75 and so
    // 629. In the list box 16, 24, 137, 132 become 20, 30, 171.25 and 165, with 171 for the width.
    EXPECT_EQ(form.ClientWidth(), 629);
    EXPECT_EQ(form.Get<ui::ListBox>("PlayListBox").BoundsRect(),
              ui::Rect::FromSize(20, 30, 171, 165));
    EXPECT_EQ(form.GetFont().height, 14);
}

TEST(StoredForm, ControlsWrittenAndReadBackKeepTheirParents) {
    HeadlessOnly();
    // The form owns every control, whatever its parent: Glyph1 sits in Panel2, which sits in
    // Panel1, yet all three have the form as owner. The nesting makes a lost or flattened parent
    // visible.
    auto build = [](ui::Form& form) {
        form.SetName("Stored");
        auto* panel = new ui::Panel(&form);
        panel->SetName("Panel1");
        panel->SetParent(&form);
        panel->SetBounds(10, 10, 120, 80);
        auto* inner = new ui::Panel(&form);
        inner->SetName("Panel2");
        inner->SetParent(panel);
        inner->SetBounds(5, 5, 60, 40);
        auto* glyph = new ui::GlyphButton(&form);
        glyph->SetName("Glyph1");
        glyph->SetParent(inner);
        glyph->SetBounds(2, 2, 20, 12);
        auto* list = new ui::ListBox(&form);
        list->SetName("List1");
        list->SetParent(panel);
        list->SetBounds(70, 5, 40, 60);
        auto* label = new ui::Label(&form);
        label->SetName("Label1");
        label->SetAutoSize(false);
        label->SetParent(&form);
        label->SetBounds(10, 100, 50, 13);
    };
    ui::Form source(nullptr);
    build(source);
    std::vector<std::uint8_t> stream = ui::WriteForm(source);
    // The target gets no name here. "Stored", expected below as the parent of Panel1 and Label1,
    // can only come from the stream.
    ui::Form target(nullptr);
    ui::ReadForm(stream, target);
    const std::pair<const char*, const char*> parents[] = {
        {"Panel1", "Stored"}, {"Panel2", "Panel1"}, {"Glyph1", "Panel2"},
        {"List1", "Panel1"},  {"Label1", "Stored"},
    };
    for (auto [name, parent] : parents) {
        // The search goes through the form and by name, so it finds nested controls too. A missing
        // component or one of another kind gives null, and the assertion stops the test before it
        // is used.
        auto* c = dynamic_cast<ui::Control*>(target.FindComponent(name));
        ASSERT_NE(c, nullptr) << name;
        ASSERT_NE(c->Parent(), nullptr) << name;
        EXPECT_EQ(c->Parent()->Name(), parent) << name;
        EXPECT_EQ(c->Owner(), &target) << name;
        EXPECT_EQ(c->BoundsRect(),
                  dynamic_cast<ui::Control*>(source.FindComponent(name))->BoundsRect())
            << name;
    }
    // Writing the copy again must give the same bytes, which also covers what the table above does
    // not list, such as the order of the controls.
    EXPECT_EQ(ui::WriteForm(target), stream);
}

} // namespace
} // namespace test
