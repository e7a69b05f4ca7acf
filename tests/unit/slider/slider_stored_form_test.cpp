// The slider's stored form: only user images are written, "UserImages"
// last as one byte, and reading gives back images, thumb and settings.
#include "slider_fixture.h"

#include "ui/form_stream.h"

#include <algorithm>

namespace test {
namespace {

// Writes a form holding the slider to its binary stream and checks it in two ways: parsed into
// records, to see which properties are stored and in what order, and read into a second form, to
// see that the slider comes back the same. Some tests patch bytes of the stream first, to feed the
// reader values the setters would not produce. The order of properties matters throughout, because
// a setting may be read before the one that limits it. The names are collected here in stream
// order, duplicates included, so tests can check position and count.
std::vector<std::string> NamesOf(const ui::FormRecord& record) {
    std::vector<std::string> names;
    for (const auto& [name, value] : record.properties)
        names.push_back(name);
    return names;
}

// The result points into the record and is valid only as long as that record lives; a null result
// means the property was not stored.
const ui::PropertyValue* Find(const ui::FormRecord& record, const std::string& name) {
    for (const auto& [n, value] : record.properties)
        if (n == name) return &value;
    return nullptr;
}

// Gives the slider the name by which both its record and its copy are looked up. The fixture owns
// the form last read back and frees it in the destructor, even when an assertion ends a test
// early.
class SliderStoredForm : public SliderTest {
protected:
    SliderStoredForm() { slider->SetName("Slider1"); }
    // The slider's record in the form's stored form.
    ui::FormRecord SliderRecord() {
        ui::FormRecord root = ui::ParseForm(ui::WriteForm(*form));
        for (const ui::FormRecord& child : root.children)
            if (child.name == "Slider1") return child;
        // A fatal assertion needs a function returning void, so this one records the failure and
        // hands back an empty record.
        ADD_FAILURE() << "no record of the slider";
        return {};
    }
    // Reads the form's stored form into a new form; its slider.
    TSlider* ReadBack() {
        std::vector<std::uint8_t> stream = ui::WriteForm(*form);
        // Replaces the pointer without freeing an earlier form, so a test that reads back in a
        // loop must free the target and reset it to null after each round. The returned slider
        // belongs to this form and dies with it.
        target = new ui::Form(nullptr);
        ui::ReadForm(stream, *target);
        return dynamic_cast<TSlider*>(target->FindComponent("Slider1"));
    }
    ~SliderStoredForm() override {
        if (target) ui::Form::Free(target);
    }
    ui::Form* target = nullptr;
};

// Orientation and EdgeSize are left out while they have their defaults, whereas the range, the
// value and the options are written even then. Counting the names also catches a property written
// twice.
TEST_F(SliderStoredForm, ANewSliderStoresNoImagesAndNoUserImages) {
    ui::FormRecord record = SliderRecord();
    EXPECT_EQ(record.className, "TSlider");
    std::vector<std::string> names = NamesOf(record);
    for (const char* absent : {"ImageHThumb.Data", "ImageHRuler.Data", "ImageVThumb.Data",
                               "ImageVRuler.Data", "UserImages", "EdgeSize", "Orientation"})
        EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
    for (const char* present :
         {"NumThumbStates", "Options", "Increment", "MinValue", "MaxValue", "Value", "TabStop"})
        EXPECT_EQ(std::count(names.begin(), names.end(), present), 1) << present;
    // The thumb is part of the slider, not a record of its own.
    EXPECT_TRUE(record.children.empty());
}

TEST_F(SliderStoredForm, TheSeekBarsImagesAreStoredAndReadBackWithTheThumb) {
    MakePlayerSeekBar();
    slider->SetMaxValue(1000);
    slider->SetValue(640);
    ui::FormRecord record = SliderRecord();
    std::vector<std::string> names = NamesOf(record);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "UserImages");
    EXPECT_EQ(*Find(record, "UserImages"), ui::PropertyValue(ui::Binary{0x03}));
    // In the stream: the name, the binary tag, the length 1 and the byte.
    const std::vector<std::uint8_t> stream = ui::WriteForm(*form);
    // The leading 10 is the length of the name. The value's own length takes four bytes, low byte
    // first. The final 0x03 has the bits of the horizontal thumb and the horizontal ruler.
    const std::vector<std::uint8_t> stored{10,  'U', 's',  'e', 'r', 'I', 'm', 'a', 'g',
                                           'e', 's', 0x07, 1,   0,   0,   0,   0x03};
    EXPECT_NE(std::search(stream.begin(), stream.end(), stored.begin(), stored.end()),
              stream.end());
    EXPECT_NE(Find(record, "ImageHThumb.Data"), nullptr);
    EXPECT_NE(Find(record, "ImageHRuler.Data"), nullptr);
    EXPECT_EQ(Find(record, "ImageVThumb.Data"), nullptr);
    EXPECT_EQ(*Find(record, "EdgeSize"), ui::PropertyValue(std::int32_t{1}));
    EXPECT_EQ(*Find(record, "Options"), ui::PropertyValue(ui::SetValue{}));
    // The image records come before the slider's other properties.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n); };
    EXPECT_LT(at("ImageHRuler.Data"), at("EdgeSize"));

    TSlider* read = ReadBack();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->UserImages(), 0x03);
    EXPECT_TRUE(read->ImageHThumb() == SeekThumbImage());
    EXPECT_TRUE(read->ImageHRuler() == SeekRulerImage());
    EXPECT_TRUE(read->Thumb().Image() == SeekThumbImage());
    // The thumb must stand where 640 belongs in the range up to 1000: 640 * 145 / 1000 rounds to
    // 93, plus the margin of 6 is 99. A position worked out before the maximum and the images were
    // read would differ.
    EXPECT_EQ(read->Thumb().BoundsRect(), (ui::Rect{99, 6, 109, 16}));
    EXPECT_EQ(read->Ruler().Width(), 155);
    EXPECT_EQ(read->EdgeSize(), 1);
    EXPECT_EQ(read->MaxValue(), 1000);
    EXPECT_EQ(read->Value(), 640);
    EXPECT_EQ(read->Options(), TSliderOptions{});
    // The built-in ones stay in the other slots.
    EXPECT_EQ(read->ImageVThumb().Width(), 34);
}

TEST_F(SliderStoredForm, AVerticalSliderWithItsDefaultImagesIsLaidOutAfterReading) {
    slider->SetBounds(10, 20, 40, 140);
    slider->SetOrientation(TSliderOrientation::soVertical);
    slider->SetValue(100);
    TSlider* read = ReadBack();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Orientation(), TSliderOrientation::soVertical);
    EXPECT_EQ(read->UserImages(), 0);
    EXPECT_EQ(read->Ruler().Height(), 128);
    // The maximum is at the top, so the thumb's top is the margin of 6. Its 17 by 9 size comes
    // from the built-in vertical image, since the stream holds none.
    EXPECT_EQ(read->Thumb().BoundsRect(), (ui::Rect{6, 6, 23, 15}));
}

TEST_F(SliderStoredForm, AnAbsentImageRestoresTheBuiltInOneAndClearsItsBit) {
    ui::Bitmap ruler = SeekRulerImage();
    ui::Bitmap builtIn = slider->ImageHRuler();
    slider->SetImageHRuler(&ruler);
    EXPECT_EQ(slider->UserImages(), 0x02);
    EXPECT_TRUE(slider->IsImageStored(TSlider::kHRuler));
    ruler.Set(0, 0, 0x123456); // a deep copy: the caller's changes stay the caller's
    EXPECT_TRUE(slider->ImageHRuler() == SeekRulerImage());
    // EdgeSize is still 2 here, so the 6 middle columns of the 10 repeat: column 12 shows source
    // column 2 + (12 - 2) % 6 = 6.
    EXPECT_EQ(slider->Ruler().At(12, 3), ui::MakePixel(6, 0, 0)); // recomposed
    slider->SetImageHRuler(nullptr);
    EXPECT_EQ(slider->UserImages(), 0);
    EXPECT_TRUE(slider->ImageHRuler() == builtIn);
    // With its last bit cleared, UserImages is no longer written, which leaves Value at the end.
    EXPECT_EQ(NamesOf(SliderRecord()).back(), "Value");
}

TEST_F(SliderStoredForm, UserImagesKeepsOnlyTheFourSlotBits) {
    // A damaged value: bits above the slots are dropped, an empty one is 0.
    struct Case {
        ui::Binary stored;
        std::uint8_t expected;
    };
    // 0xF2 keeps only its low four bits, 0x02, and of two bytes just the first counts. The stream
    // still holds both seek bar images, so the results show that the stored byte decides, not the
    // images that were read.
    for (const Case& c : {Case{{0xF2}, 0x02}, Case{{}, 0}, Case{{0x01, 0x07}, 0x01}}) {
        MakePlayerSeekBar();
        std::vector<std::uint8_t> stream = ui::WriteForm(*form);
        // Rewrite the byte after the "UserImages" value's length.
        const std::string key = "UserImages";
        auto it = std::search(stream.begin(), stream.end(), key.begin(), key.end());
        ASSERT_NE(it, stream.end());
        // An index, because erasing and inserting invalidate iterators. It skips the name and the
        // one byte tag; the five bytes erased next are the old four byte length and the single
        // value byte.
        std::size_t at = static_cast<std::size_t>(it - stream.begin()) + key.size() + 1;
        stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(at),
                     stream.begin() + static_cast<std::ptrdiff_t>(at + 5));
        std::vector<std::uint8_t> value{static_cast<std::uint8_t>(c.stored.size()), 0, 0, 0};
        value.insert(value.end(), c.stored.begin(), c.stored.end());
        stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at), value.begin(), value.end());
        ui::Form* other = new ui::Form(nullptr);
        ui::ReadForm(stream, *other);
        auto* read = dynamic_cast<TSlider*>(other->FindComponent("Slider1"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->UserImages(), c.expected);
        ui::Form::Free(other);
    }
}

TEST_F(SliderStoredForm, AMinimumAboveTheDefaultMaximumReadsBack) {
    // The minimum is read before the maximum; a minimum above the default
    // maximum less the increment still reads back.
    struct Case {
        std::int32_t min, max, increment, value;
    };
    // The minimum may be at most the maximum less the increment: 150 to 160 with 10 just fits. 95
    // is refused against the defaults, where the limit is 100 - 10 = 90, and fits only with its
    // own increment of 5. The last range lies wholly below the default minimum.
    for (Case c : {Case{200, 1000, 10, 640}, Case{150, 160, 10, 155}, Case{500, 5000, 1000, 3000},
                   Case{95, 100, 5, 97}, Case{-1000, -200, 10, -500}}) {
        // The highest maximum makes room for the increment and the minimum, whatever they are;
        // only then is the maximum lowered to its final place.
        slider->SetMaxValue(INT32_MAX);
        slider->SetIncrement(c.increment);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetValue(c.value);
        // Confirms that the setters accepted the case, as a refused value would make the
        // comparison after reading meaningless.
        ASSERT_EQ(slider->MinValue(), c.min);
        ASSERT_EQ(slider->MaxValue(), c.max);
        TSlider* read = ReadBack();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->MinValue(), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(read->MaxValue(), c.max) << c.min << ".." << c.max;
        EXPECT_EQ(read->Increment(), c.increment) << c.min << ".." << c.max;
        EXPECT_EQ(read->Value(), c.value) << c.min << ".." << c.max;
        EXPECT_EQ(read->Thumb().Left(), slider->Thumb().Left()) << c.min << ".." << c.max;
        ui::Form::Free(target);
        target = nullptr;
        // Back to the default range for the next case.
        slider->SetMinValue(INT32_MIN);
        slider->SetIncrement(10);
        slider->SetMaxValue(100);
        slider->SetMinValue(0);
    }
}

TEST_F(SliderStoredForm, AVerticalSlidersEdgeSizeReadsBackAgainstItsOwnRuler) {
    // EdgeSize is read before Orientation: it must still be measured against
    // the vertical ruler once the slider is vertical.
    struct Case {
        TSliderOrientation orientation;
        int rulerLength;
        std::int32_t edge;
    };
    // Edges of 8 leave 14 middle pixels in a ruler of 30, but none in the built-in horizontal one
    // of 10, which is in force while the vertical slider's EdgeSize is read. The second case fits
    // both rulers, and the third needs no change of orientation.
    for (Case c :
         {Case{TSliderOrientation::soVertical, 30, 8}, Case{TSliderOrientation::soVertical, 10, 4},
          Case{TSliderOrientation::soHorizontal, 30, 8}}) {
        const bool vertical = c.orientation == TSliderOrientation::soVertical;
        slider->SetBounds(10, 20, vertical ? 40 : 140, vertical ? 140 : 40);
        ui::Bitmap ruler = vertical ? ui::Bitmap(8, c.rulerLength, 0x808000)
                                    : ui::Bitmap(c.rulerLength, 10, 0x808000);
        slider->SetImage(vertical ? TSlider::kVRuler : TSlider::kHRuler, &ruler);
        slider->SetOrientation(c.orientation);
        // Set after the image and the orientation, so that it is measured against the ruler of
        // this case.
        slider->SetEdgeSize(c.edge);
        ASSERT_EQ(slider->EdgeSize(), c.edge);
        TSlider* read = ReadBack();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->EdgeSize(), c.edge) << c.rulerLength;
        EXPECT_EQ(read->Orientation(), c.orientation) << c.rulerLength;
        EXPECT_TRUE(read->Ruler() == slider->Ruler()) << c.rulerLength;
        ui::Form::Free(target);
        target = nullptr;
        // The edge shrinks before the 30 pixel images go, because 8 would leave the built-in
        // rulers no middle section.
        slider->SetEdgeSize(2);
        slider->SetOrientation(TSliderOrientation::soHorizontal);
        slider->SetImage(TSlider::kVRuler, nullptr);
        slider->SetImage(TSlider::kHRuler, nullptr);
    }
}

TEST_F(SliderStoredForm, AStoredMinimumThatBreaksTheRangeIsStillRefused) {
    // A stream whose minimum lies above its maximum keeps the rule: the
    // minimum is refused once the maximum is known.
    slider->SetMaxValue(150);
    std::vector<std::uint8_t> stream = ui::WriteForm(*form);
    const std::string key = "MinValue";
    auto it = std::search(stream.begin(), stream.end(), key.begin(), key.end());
    ASSERT_NE(it, stream.end());
    // Points at the tag byte behind the name. The new number has the same four bytes as the old
    // one, so no length in the stream needs adjusting.
    auto value = it + static_cast<std::ptrdiff_t>(key.size());
    ASSERT_EQ(*value, 0x01); // an integer of 4 bytes follows
    const std::uint8_t min200[4] = {200, 0, 0, 0};
    std::copy(std::begin(min200), std::end(min200), value + 1);
    // Held by the fixture rather than a local variable, so the destructor frees it on every way
    // out.
    target = new ui::Form(nullptr);
    ui::ReadForm(stream, *target);
    auto* read = dynamic_cast<TSlider*>(target->FindComponent("Slider1"));
    ASSERT_NE(read, nullptr);
    // With the maximum of 150 and the increment of 10 the highest minimum is 140, so 200 is
    // dropped and the default stays, while the stored maximum is kept.
    EXPECT_EQ(read->MinValue(), 0);
    EXPECT_EQ(read->MaxValue(), 150);
}

} // namespace
} // namespace test
