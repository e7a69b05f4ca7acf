/*
 * Prepares the form, slider and images that the slider tests share. The constructor adds the
 * tests' resources to the backend, places the slider on the form, connects its events to the log
 * and shows the form last. A test may then call MakePlayerSeekBar for the player window's look,
 * drive the input and compare what TakeLog returns.
 */
#include "slider_fixture.h"

#include "QuavelResources.h"
#include "SliderTestResources.h"

namespace test {

namespace {
constexpr ui::Pixel kOlive = 0x808000;
}

SliderTest::SliderTest() : env(resources::QuavelResources()), form(new ui::Form(nullptr)) {
    for (const ui::EmbeddedResource& r : resources::SliderTestResources())
        env.Backend().AddResource(r.kind, r.name,
                                  std::vector<std::uint8_t>(r.data, r.data + r.size));
    form->SetBorderStyle(ui::FormBorderStyle::None);
    form->SetBounds(100, 50, 400, 300);
    slider = new TSlider(form);
    slider->SetParent(form);
    slider->SetLeft(10);
    slider->SetTop(20);
    // The value is read when the event fires, so the log keeps each value the slider passed
    // through.
    slider->OnChange = [this](ui::Component&) {
        log.push_back("change " + std::to_string(slider->Value()));
    };
    slider->OnStopTracking = [this](ui::Component&) {
        log.push_back("stop " + std::to_string(slider->Value()));
    };
    form->Show();
}

SliderTest::~SliderTest() {
    ui::Form::Free(form);
}

void SliderTest::MakePlayerSeekBar() {
    slider->SetBounds(2, 16, 167, 17);
    ui::Bitmap thumb = SeekThumbImage();
    ui::Bitmap ruler = SeekRulerImage();
    slider->SetImageHThumb(&thumb);
    slider->SetImageHRuler(&ruler);
    slider->SetEdgeSize(1);
    slider->SetOptions({});
}

std::vector<std::string> SliderTest::TakeLog() {
    std::vector<std::string> taken;
    // The swap leaves the log empty, so each call returns just the entries added since the
    // previous one.
    taken.swap(log);
    return taken;
}

ui::Bitmap SeekThumbImage() {
    ui::Bitmap image(20, 10, kOlive);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) {
            image.Set(x, y, 0xFF0000);
            // The pressed state lies 10 pixels to the right: red at (2, 2) has its blue partner at
            // (12, 2).
            image.Set(x + 10, y, 0x0000FF);
        }
    return image;
}

ui::Bitmap SeekRulerImage() {
    ui::Bitmap image(10, 10, kOlive);
    for (int y = 2; y < 6; ++y) {
        image.Set(0, y, 0x808080);
        image.Set(9, y, 0x808080);
        for (int x = 1; x < 9; ++x)
            image.Set(x, y, ui::MakePixel(static_cast<std::uint8_t>(x), 0, 0));
    }
    return image;
}

} // namespace test
