/*
 * Loads pictures, icons and cursors by resource name, then builds a form from its design text.
 * Reading a design fills the properties of the form it is given and creates the nested components,
 * which are then looked up by name. The last test spoils one enumerator to check the error and the
 * state left behind.
 */
#include "test_form.h"
#include "test_platform.h"

#include "ui/form_stream.h"
#include "ui/resources.h"

#include <gtest/gtest.h>

namespace test {
namespace {

constexpr ui::Pixel kOlive = ui::MakePixel(128, 128, 0);

TEST(Resources, BitmapsIconsAndCursorsByName) {
    // Names ignore case: the form test below loads the same picture as TEST_KEYED.
    std::optional<ui::Bitmap> keyed = ui::LoadBitmapResource("test_keyed");
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->Width(), 6);
    EXPECT_EQ(keyed->Height(), 4);
    EXPECT_EQ(keyed->At(0, 0), kOlive);
    EXPECT_EQ(keyed->At(2, 0), ui::MakePixel(255, 0, 0));
    EXPECT_EQ(keyed->At(2, 1), ui::MakePixel(0, 0, 255));
    EXPECT_EQ(keyed->Depth(), ui::PixelDepth::Bits4);

    std::optional<ui::Bitmap> mono = ui::LoadBitmapResource("TEST_MONO");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->Depth(), ui::PixelDepth::Bits1);
    EXPECT_EQ(mono->At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(mono->At(8, 1), 0u);

    std::optional<ui::Icon> icon = ui::LoadIconResource("TEST_ICON");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 4);
    EXPECT_TRUE(icon->Transparent(0, 0));
    EXPECT_FALSE(icon->Transparent(1, 0));
    EXPECT_EQ(icon->Image().At(1, 1), ui::MakePixel(255, 255, 0));

    std::optional<ui::Cursor> cursor = ui::LoadCursorResource("TEST_CURSOR");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->HotSpot(), (ui::Point{2, 1}));
    EXPECT_TRUE(cursor->Transparent(0, 0));
    EXPECT_FALSE(cursor->Transparent(2, 0));

    EXPECT_FALSE(ui::LoadBitmapResource("NO_SUCH_PICTURE"));
    EXPECT_FALSE(ui::LoadBitmapResource("TEST_ICON")) << "kinds do not mix";
}

TEST(Resources, DesignTextBecomesAFormStream) {
    // The returned reference is dropped; the call makes sure the class information exists before
    // the reader meets the name TestWidget in the design.
    TestWidget::StaticClass();
    TestForm form;
    ASSERT_TRUE(ui::ReadFormResource(form));
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.caption, "Проба \"1\"");
    EXPECT_EQ(form.count, 7);
    EXPECT_EQ(std::vector<int>(form.bounds, form.bounds + 4),
              (std::vector<int>{279, 65, 209, -107}));
    // The design stores only the name of a handler, which is what can be compared here.
    EXPECT_EQ(form.OnAction.HandlerName(), "FormAction");

    auto* w1 = dynamic_cast<TestWidget*>(form.FindComponent("Widget1"));
    auto* w2 = dynamic_cast<TestWidget*>(form.FindComponent("Widget2"));
    ASSERT_TRUE(w1 && w2);
    EXPECT_EQ(w1->count, -3);
    EXPECT_TRUE(w1->flag);
    EXPECT_EQ(w1->mode, WidgetMode::Second);
    EXPECT_EQ(w1->parts, 0b011u);
    // Olive in its stored integer form, 0x00BBGGRR.
    EXPECT_EQ(w1->tint, 0x008080);
    EXPECT_EQ(w1->blob, (ui::Binary{0x03, 0xFF}));
    EXPECT_EQ(w1->picture, *ui::LoadBitmapResource("TEST_KEYED"));
    EXPECT_EQ(w2->caption, "inner");
    // Widget2 is found through the form although it sits inside Widget1; the nesting is kept in
    // streamParent.
    EXPECT_EQ(w2->streamParent, w1);

    ui::Component plain(nullptr);
    EXPECT_FALSE(ui::ReadFormResource(plain)) << "no design for this class";
}

// A form whose design misspells an enumerator.
class MisspeltForm : public TestForm {
public:
    static const ui::ClassInfo& StaticClass() {
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid.
        static const ui::ClassInfo info =
            ui::ClassBuilder<MisspeltForm>("MisspeltForm", &TestForm::StaticClass()).Build();
        return info;
    }
    // Without this override a caller holding a base reference would get TestForm's class, and so
    // its correct design.
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
};

TEST(Resources, AWrongNameInADesignIsReportedWithTheDesignComponentAndProperty) {
    TestWidget::StaticClass();
    MisspeltForm form;
    try {
        ui::ReadFormResource(form);
        ADD_FAILURE() << "the design was read";
    } catch (const ui::FormStreamError& e) {
        // The message gives the design, the component with its class, the property and the
        // rejected text.
        EXPECT_EQ(e.Message(), "Form design MISSPELTFORM: Widget1 (TestWidget), property Mode: "
                               "invalid value 'Secnod'");
    }
    // The error arises while Widget1 is being read, yet the form must not keep a half-read
    // component.
    EXPECT_TRUE(form.Components().empty());
}

} // namespace
} // namespace test
