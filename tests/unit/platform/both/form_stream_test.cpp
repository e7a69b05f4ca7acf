/*
 * Writes forms to byte streams and reads them back, then checks which streams are refused and in
 * what state the form is left. MakeSource supplies a form with nested widgets for the round trips,
 * while Stream, Id, Prop and WidgetStream assemble streams byte by byte for cases the writer would
 * not produce. Malformed bytes are separated from well-formed streams that do not match the form's
 * classes, properties or handlers. In both groups a failed read must leave no created components
 * behind.
 */
#include "test_form.h"

#include "ui/form_stream.h"
#include "ui/form_tags.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class FormStreamTest : public ::testing::Test {
protected:
    // The result of StaticClass is discarded; the call makes sure the class info exists before a
    // stream names TestWidget. LoadLog is shared by all the tests, so entries from an earlier one
    // must go.
    void SetUp() override {
        TestWidget::StaticClass();
        TestWidget::LoadLog().clear();
    }

    // A form with two widgets, the second inside the first.
    static std::unique_ptr<TestForm> MakeSource() {
        // The form owns both widgets. Nesting in the stream comes from topLevel and children
        // instead, which is why Inner can be owned by the form and still be written inside Outer.
        auto form = std::make_unique<TestForm>();
        form->SetName("Source");
        form->caption = "Заголовок";
        form->count = -42;
        auto* outer = new TestWidget(form.get());
        outer->SetName("Outer");
        outer->caption = "outer";
        outer->count = 5;
        outer->flag = true;
        outer->mode = WidgetMode::Third;
        // Bits 0 and 2, which the stream stores as the element names Top and Left.
        outer->parts = 0b101;
        outer->tint = 0x008080;
        outer->picture = ui::Bitmap(3, 2, ui::MakePixel(1, 2, 3));
        outer->blob = {0, 1, 0xFF};
        // The stream carries the handler's name, not the function, so an empty lambda is enough on
        // the source side.
        outer->OnAction.Bind([](ui::Component&) {}, "FormAction");
        auto* inner = new TestWidget(form.get());
        inner->SetName("Inner");
        inner->tint = 77;
        outer->children = {inner};
        form->topLevel = {outer};
        return form;
    }
};

TEST_F(FormStreamTest, RoundTripRestoresEveryKindOfValue) {
    auto source = MakeSource();
    Bytes stream = ui::WriteForm(*source);

    TestForm target;
    ui::ReadForm(stream, target);

    EXPECT_EQ(target.Name(), "Source");
    EXPECT_EQ(target.caption, "Заголовок");
    EXPECT_EQ(target.count, -42);
    // Lookup ignores case: "outer" and "INNER" find Outer and Inner.
    auto* outer = dynamic_cast<TestWidget*>(target.FindComponent("outer"));
    auto* inner = dynamic_cast<TestWidget*>(target.FindComponent("INNER"));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->caption, "outer");
    EXPECT_EQ(outer->count, 5);
    EXPECT_TRUE(outer->flag);
    EXPECT_EQ(outer->mode, WidgetMode::Third);
    EXPECT_EQ(outer->parts, 0b101u);
    EXPECT_EQ(outer->tint, 0x008080);
    EXPECT_EQ(outer->picture, ui::Bitmap(3, 2, ui::MakePixel(1, 2, 3)));
    EXPECT_EQ(outer->blob, (ui::Binary{0, 1, 0xFF}));
    EXPECT_EQ(inner->tint, 77);
    // The parent follows the nesting in the stream, while the owner of both widgets is the target
    // form.
    EXPECT_EQ(outer->streamParent, &target);
    EXPECT_EQ(inner->streamParent, outer);

    ASSERT_TRUE(outer->OnAction.Assigned());
    EXPECT_EQ(outer->OnAction.HandlerName(), "FormAction");
    // Calling the event proves that the name was bound to the target's own handler: the call shows
    // up in target.calls with the sender's name.
    outer->OnAction(*outer);
    EXPECT_EQ(target.calls, std::vector<std::string>{"FormAction:Outer"});
    EXPECT_FALSE(inner->OnAction.Assigned());
}

TEST_F(FormStreamTest, WritesOnlyStoredValuesAndIdentifiersForNamedIntegers) {
    auto source = MakeSource();
    ui::FormRecord root = ui::ParseForm(ui::WriteForm(*source));
    ASSERT_EQ(root.children.size(), 1u);
    // at() throws if Outer has no child record, so the test fails cleanly instead of reading past
    // the end.
    const ui::FormRecord& inner = root.children[0].children.at(0);
    // Inner has only defaults, except Mode and Parts (always stored) and Tint.
    std::vector<std::string> names;
    for (const auto& [name, value] : inner.properties)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Mode", "Parts", "Tint"}));

    const auto& outer = root.children[0].properties;
    auto find = [&](const std::string& n) {
        for (const auto& [name, value] : outer)
            if (name == n) return value;
        // Records a failure without ending the test; the empty value returned next then fails the
        // caller's comparison as well.
        ADD_FAILURE() << n << " missing";
        return ui::PropertyValue{};
    };
    // The number 0x008080 has a known name, so the name is stored in place of the integer.
    EXPECT_EQ(find("Tint"), ui::PropertyValue(ui::EnumIdent{"Olive"}));
    EXPECT_EQ(find("Parts"), ui::PropertyValue(ui::SetValue{{"Top", "Left"}}));
    EXPECT_EQ(find("OnAction"), ui::PropertyValue(ui::EventBinding{"FormAction"}));
    EXPECT_EQ(outer.back().first, "Blob") << "defined properties follow the published ones";
}

TEST_F(FormStreamTest, LoadedRunsOnceForEveryComponentAfterAllReading) {
    // The source form is gone after this statement; the stream keeps no reference to it.
    Bytes stream = ui::WriteForm(*MakeSource());
    TestForm target;
    // Made before reading under the name used in the stream, so that the reader has to fill this
    // object rather than create another Outer.
    auto* outer = new TestWidget(&target);
    outer->SetName("Outer");
    ui::ReadForm(stream, target);

    // A parent comes before its children, and each name appears once, for the existing Outer as
    // well as for the newly made Inner.
    EXPECT_EQ(TestWidget::LoadLog(), (std::vector<std::string>{"Source", "Outer", "Inner"}));
    EXPECT_EQ(target.FindComponent("Outer"), outer)
        << "an existing component is filled, not replaced";
    // A single entry means a single call on this component.
    EXPECT_EQ(outer->loadedStates, std::vector<bool>{false});
    EXPECT_FALSE(target.HasState(ui::ComponentState::Loading));
    EXPECT_FALSE(outer->HasState(ui::ComponentState::Reading));
}

TEST_F(FormStreamTest, RefusedSetterValueKeepsTheOldValue) {
    auto source = MakeSource();
    // Writing the field directly bypasses the setter, so the stream holds a value that the setter
    // refuses when it is read.
    dynamic_cast<TestWidget*>(source->FindComponent("Outer"))->count = 5000;
    TestForm target;
    auto* outer = new TestWidget(&target);
    outer->SetName("Outer");
    outer->count = 9;
    // A value refused by the setter does not abort the read, unlike an unknown identifier or
    // property, which throws.
    ui::ReadForm(ui::WriteForm(*source), target);
    EXPECT_EQ(outer->count, 9);
}

// A class that adds one property to TestWidget's.
class TestWidgetPlus : public TestWidget {
public:
    explicit TestWidgetPlus(ui::Component* owner) : TestWidget(owner) {}
    static const ui::ClassInfo& StaticClass() {
        // Built on the first call and kept from then on. The base's info is passed in, which is
        // what makes the inherited properties part of this class.
        static const ui::ClassInfo info =
            ui::ClassBuilder<TestWidgetPlus>("TestWidgetPlus", &TestWidget::StaticClass())
                .Integer(
                    "Extra", [](const TestWidgetPlus& w) { return w.extra; },
                    [](TestWidgetPlus& w, std::int32_t v) { w.extra = v; })
                .Build();
        return info;
    }
    // Without this override an object would report itself as a TestWidget, and Extra would be left
    // out of the stream.
    const ui::ClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t extra = 0;
};

TEST_F(FormStreamTest, DerivedClassesStoreTheirBasesPropertiesFirst) {
    const ui::ClassInfo& info = TestWidgetPlus::StaticClass();
    std::vector<std::string> names;
    for (const ui::PropertyInfo* p : info.AllProperties())
        names.push_back(p->name);
    EXPECT_EQ(names.front(), "Caption");
    EXPECT_EQ(names.back(), "Extra");
    // The pointers are compared: an inherited property is the very same object as in the base,
    // found here in another letter case.
    EXPECT_EQ(info.FindProperty("mode"), TestWidget::StaticClass().FindProperty("Mode"));
    EXPECT_TRUE(info.InheritsFrom(TestWidget::StaticClass()));
    EXPECT_FALSE(TestWidget::StaticClass().InheritsFrom(info));

    TestForm source;
    auto* w = new TestWidgetPlus(&source);
    w->SetName("Plus");
    w->count = 3;
    w->extra = 9;
    source.topLevel = {w};
    ui::FormRecord record = ui::ParseForm(ui::WriteForm(source));
    const auto& props = record.children.at(0).properties;
    // Caption comes first in the class but still has its default, so it is not stored and Count
    // leads the record.
    EXPECT_EQ(props.front().first, "Count");
    EXPECT_EQ(props.back().first, "Extra");

    TestForm target;
    auto* existing = new TestWidgetPlus(&target);
    existing->SetName("Plus");
    ui::ReadForm(ui::WriteForm(source), target);
    EXPECT_EQ(existing->count, 3);
    EXPECT_EQ(existing->extra, 9);
}

// Builds a stream by hand: signature, then the given body.
Bytes Stream(std::initializer_list<Bytes> parts) {
    // Begins with the four signature bytes, so callers list only what follows them.
    Bytes out(ui::tag::kSignature, ui::tag::kSignature + 4);
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Id(const std::string& s) {
    // The length byte is filled in first and the characters then overwrite all but the first byte:
    // "W" gives 01 57 in hex. One byte holds the length, so a name may have at most 255
    // characters.
    Bytes b(1 + s.size(), static_cast<std::uint8_t>(s.size()));
    std::copy(s.begin(), s.end(), b.begin() + 1);
    return b;
}
const Bytes kRecord{ui::tag::kRecord};
// One zero byte closes a property list and, in its next use, a list of children. It looks the same
// as an identifier of length zero.
const Bytes kEnd{0};

// One property: its name, a value tag and the identifier or text.
Bytes Prop(const std::string& name, std::uint8_t tag, const std::string& value) {
    Bytes b = Id(name);
    b.push_back(tag);
    // Text has a four-byte length, low byte first, while an identifier has a one-byte length.
    // Prop("Tint", kString, "#12345") therefore writes 6 as 06 00 00 00 before the characters.
    if (tag == ui::tag::kString) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(value.size() >> (8 * i)));
        b.insert(b.end(), value.begin(), value.end());
    } else {
        Bytes i = Id(value);
        b.insert(b.end(), i.begin(), i.end());
    }
    return b;
}
// A form holding one widget W with the given properties.
Bytes WidgetStream(const Bytes& props) {
    // The first kEnd closes the form's properties. After the widget's properties the remaining
    // three close that list, the widget's children and the form's children, in that order.
    return Stream({kRecord, Id("TestForm"), Id("F"), kEnd, kRecord, Id("TestWidget"), Id("W"),
                   props, kEnd, kEnd, kEnd});
}

TEST_F(FormStreamTest, DamagedStreamsAreRefusedWithoutChangingTheForm) {
    Bytes good = ui::WriteForm(*MakeSource());
    // Every truncation of a valid stream.
    for (std::size_t n = 0; n < good.size(); ++n) {
        TestForm target;
        target.count = 1;
        Bytes cut(good.begin(), good.begin() + n);
        EXPECT_THROW(ui::ReadForm(cut, target), ui::FormStreamError) << "length " << n;
        EXPECT_EQ(target.count, 1);
        EXPECT_TRUE(target.Components().empty());
    }

    // Two cases aim at length arithmetic: a text claiming 0x7FFFFFFF bytes with one present, and a
    // binary value of 0xFFFFFFFF bytes, where adding the length to a 32-bit position would wrap.
    struct Case {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"bad signature", Bytes{'Q', 'F', 'S', '2', 0x52}},
        {"data after the end",
         [&] {
             Bytes b = good;
             // A complete form followed by one byte more is refused too; the reader must end
             // exactly at the end of the data.
             b.push_back(0);
             return b;
         }()},
        {"unknown value tag",
         Stream({kRecord, Id("TestForm"), Id("F"), Id("Count"), {0x09}, kEnd, kEnd})},
        {"string longer than the stream", Stream({kRecord,
                                                  Id("TestForm"),
                                                  Id("F"),
                                                  Id("Caption"),
                                                  {0x06, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}})},
        {"binary length wraps",
         Stream({kRecord, Id("TestForm"), Id("F"), Id("Caption"), {0x07, 0xFF, 0xFF, 0xFF, 0xFF}})},
        {"name with a bad character", Stream({kRecord, Id("Test Form"), Id("F"), kEnd, kEnd})},
        {"empty class name", Stream({kRecord, Id(""), Id("F"), kEnd, kEnd})},
        {"child without record tag",
         Stream({kRecord, Id("TestForm"), Id("F"), kEnd, {0x33}, kEnd})},
        {"nesting too deep",
         [] {
             Bytes b(ui::tag::kSignature, ui::tag::kSignature + 4);
             // One level more than the limit. Depth is the only thing wrong here, since each
             // record is opened and closed properly.
             for (int i = 0; i < ui::kMaxFormDepth + 1; ++i) {
                 b.push_back(0x52);
                 Bytes c = Id("TestWidget");
                 b.insert(b.end(), c.begin(), c.end());
                 // The first zero is an empty component name, the second ends an empty property
                 // list, so the next record becomes a child of this one.
                 b.push_back(0);
                 b.push_back(0);
             }
             // One closing byte for the children of each open level.
             for (int i = 0; i < ui::kMaxFormDepth + 1; ++i)
                 b.push_back(0);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        TestForm target;
        EXPECT_THROW(ui::ReadForm(c.stream, target), ui::FormStreamError) << c.what;
        EXPECT_TRUE(target.Components().empty()) << c.what;
        // The caption check matters for the cases that damage the Caption value itself: no partial
        // text may be left in the form.
        EXPECT_TRUE(target.caption.empty()) << c.what;
    }
}

// These streams have a sound structure, so the refusal comes when they are matched against the
// form. By then components may already exist, and the reader has to remove them again.
TEST_F(FormStreamTest, StreamsThatDoNotFitTheFormAreRefused) {
    auto widget = WidgetStream;
    struct Case {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"another root class", Stream({kRecord, Id("TestWidget"), Id("F"), kEnd, kEnd})},
        {"unknown class", Stream({kRecord, Id("TestForm"), Id("F"), kEnd, kRecord, Id("NoSuch"),
                                  Id("W"), kEnd, kEnd, kEnd})},
        {"unknown property", widget([] {
             Bytes b = Id("Nope");
             b.push_back(0x02);
             return b;
         }())},
        {"value of the wrong kind", widget([] {
             Bytes b = Id("Count");
             b.push_back(0x03);
             return b;
         }())},
        {"unknown enumeration identifier", widget([] {
             Bytes b = Id("Mode");
             b.push_back(0x04);
             Bytes i = Id("Tenth");
             b.insert(b.end(), i.begin(), i.end());
             return b;
         }())},
        {"unknown set element", widget([] {
             Bytes b = Id("Parts");
             b.push_back(0x05);
             Bytes i = Id("Nowhere");
             b.insert(b.end(), i.begin(), i.end());
             // A set is a run of identifiers ended by an empty one, so this zero closes the set
             // and not the property list.
             b.push_back(0);
             return b;
         }())},
        {"unknown integer identifier", widget([] {
             Bytes b = Id("Tint");
             b.push_back(0x04);
             Bytes i = Id("Pink");
             b.insert(b.end(), i.begin(), i.end());
             return b;
         }())},
        {"missing handler", widget([] {
             Bytes b = Id("OnAction");
             b.push_back(0x08);
             Bytes i = Id("NoHandler");
             b.insert(b.end(), i.begin(), i.end());
             return b;
         }())},
        {"handler of another signature", widget([] {
             Bytes b = Id("OnAction");
             b.push_back(0x08);
             // The form knows this name, but for an event with other parameters, so finding a name
             // is not enough to bind it.
             Bytes i = Id("WrongSignature");
             b.insert(b.end(), i.begin(), i.end());
             return b;
         }())},
        {"defined property with a non-binary value", widget([] {
             Bytes b = Id("Blob");
             b.push_back(0x02);
             return b;
         }())},
    };
    for (const Case& c : cases) {
        TestForm target;
        // Accepts any exception type, unlike the damaged streams, which must give FormStreamError.
        EXPECT_ANY_THROW(ui::ReadForm(c.stream, target)) << c.what;
        EXPECT_TRUE(target.Components().empty()) << c.what << ": created components are removed";
        // The loading state has to be cleared on the failing path too; otherwise the form would
        // stay marked as loading after the exception.
        EXPECT_FALSE(target.HasState(ui::ComponentState::Loading)) << c.what;
    }

    // A component of the right name but another class.
    TestForm target;
    // Belongs to the target but lives on the stack. Being declared later, it is destroyed first
    // and leaves the target's list in time.
    ui::Component plain(&target);
    plain.SetName("W");
    // An existing component is filled only if its class fits; a clash is an error, not a reason to
    // replace it. The empty property list leaves the class as the only cause.
    EXPECT_THROW(ui::ReadForm(widget({}), target), ui::FormStreamError);
}

// Designs store every name-shaped text as an identifier: it fills a text
// property and names a handler; a colour reads from a name or #RRGGBB.
TEST_F(FormStreamTest, DesignValuesTakeTheKindOfTheirProperty) {
    using ui::tag::kEnumeration, ui::tag::kString;
    struct Case {
        Bytes props;
        // Each case brings its own check, because the cases look at different members of the
        // widget.
        std::function<bool(const TestWidget&)> holds;
        const char* what;
    } cases[] = {
        {Prop("Caption", kEnumeration, "OK"), [](const TestWidget& w) { return w.caption == "OK"; },
         "identifier as text"},
        {Prop("Caption", kString, "#FF8000"),
         [](const TestWidget& w) { return w.caption == "#FF8000"; }, "text stays text"},
        {Prop("OnAction", kEnumeration, "FormAction"),
         [](const TestWidget& w) { return w.OnAction.HandlerName() == "FormAction"; },
         "identifier as handler"},
        {Prop("Tint", kEnumeration, "oLIVE"),
         [](const TestWidget& w) { return w.tint == 0x008080; }, "colour name, any case"},
        {Prop("Tint", kEnumeration, "TooltipBackground"),
         [](const TestWidget& w) {
             // Compared as colours, since tint holds a colour packed into an integer and a system
             // colour has its own encoding.
             return ui::Color::FromInt(w.tint) ==
                    ui::Color::System(ui::SystemColor::TooltipBackground);
         },
         "system colour name"},
        {Prop("Tint", kString, "#FF8000"),
         [](const TestWidget& w) {
             // Pairs of hex digits give red, green and blue: FF is 255, 80 is 128 and 00 is 0. The
             // same text given to Caption above stays plain text, so the property decides how it
             // is read.
             return ui::Color::FromInt(w.tint) == ui::Color::Rgb(255, 128, 0);
         },
         "#RRGGBB"},
        {Prop("Tint", kString, "#00ff7f"),
         [](const TestWidget& w) {
             // Lower-case digits count as well: 00, ff and 7f give 0, 255 and 127.
             return ui::Color::FromInt(w.tint) == ui::Color::Rgb(0, 255, 127);
         },
         "#rrggbb"},
    };
    for (const Case& c : cases) {
        TestForm target;
        ui::ReadForm(WidgetStream(c.props), target);
        auto* w = dynamic_cast<TestWidget*>(target.FindComponent("W"));
        // Stops the test here if the widget is missing, because the next line dereferences the
        // pointer.
        ASSERT_TRUE(w) << c.what;
        EXPECT_TRUE(c.holds(*w)) << c.what;
    }
}

TEST_F(FormStreamTest, ARefusedValueNamesTheComponentAndTheProperty) {
    using ui::tag::kEnumeration, ui::tag::kString;
    // The messages share one pattern: component name, class in brackets, property, then the
    // reason. Top is a valid element of Parts, yet as a lone identifier it is refused, since a set
    // has its own value kind.
    struct Case {
        Bytes props;
        const char* message;
    } cases[] = {
        {Prop("Mode", kEnumeration, "Tenth"),
         "W (TestWidget), property Mode: invalid value 'Tenth'"},
        {Prop("Mode", kString, "Second one"),
         "W (TestWidget), property Mode: invalid value 'Second one'"},
        {Prop("Parts", ui::tag::kEnumeration, "Top"),
         "W (TestWidget), property Parts: a value of another kind was expected"},
        {Prop("Tint", kString, "#12345"), "W (TestWidget), property Tint: invalid value '#12345'"},
        {Prop("Tint", kString, "#12345G"),
         "W (TestWidget), property Tint: invalid value '#12345G'"},
        {Prop("Tint", kEnumeration, "Pink"), "W (TestWidget), property Tint: invalid value 'Pink'"},
        {Prop("OnAction", kEnumeration, "NoHandler"),
         "W (TestWidget), property OnAction: handler 'NoHandler' not found in TestForm"},
        {Prop("OnAction", kString, "Form Action"),
         "W (TestWidget), property OnAction: invalid value 'Form Action'"},
        {Prop("Nope", kEnumeration, "X"), "W (TestWidget), property Nope: no such property"},
        {Prop("Blob", kEnumeration, "X"),
         "W (TestWidget), property Blob: binary data was expected"},
    };
    for (const Case& c : cases) {
        TestForm target;
        // Caught by hand because the text of the message is compared, not just the type of the
        // exception.
        try {
            ui::ReadForm(WidgetStream(c.props), target);
            // Reached only if the read succeeded, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.message << ": read without an error";
        } catch (const ui::FormStreamError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_TRUE(target.Components().empty()) << c.message;
    }
}

} // namespace
} // namespace test
