/*
 * Sets up the slider module in one call: the classes are registered first, then the hand cursor is
 * loaded.
 */
#include "slider_module.h"

#include "slider.h"
#include "slider_thumb.h"
#include "ui/resources.h"
#include "ui/screen.h"

namespace slider {

void RegisterSliderCursors() {
    if (std::optional<ui::Cursor> hand = ui::LoadCursorResource("AD_HAND"))
        ui::Screen::Instance().SetCursorImage(kSliderHandCursor, std::move(*hand));
}

void RegisterSliderClasses() {
    // Called for its side effect: the first call builds and registers the class, later ones just
    // return it.
    TSlider::StaticClass();
    TSliderThumb::StaticClass();
}

void StartSliderModule() {
    RegisterSliderClasses();
    RegisterSliderCursors();
}

} // namespace slider
