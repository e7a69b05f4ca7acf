#pragma once

#include "slider_types.h"
#include "ui/bitmap.h"

namespace slider {

// The ruler image stretched to `targetLength` pixels along the orientation
// (x for a horizontal slider, y for a vertical one): its leading end of
// `edge` pixels, its middle section repeated, and its trailing end, which
// the last (partial) middle section leads into (see RulerStrips). The cross
// size is the image's. Empty when the target length is 0 or less, or when
// the middle section has no pixels; pixels no strip reaches stay black.
ui::Bitmap ComposeRulerImage(const ui::Bitmap& image, int edge, int targetLength,
                             TSliderOrientation orientation);

} // namespace slider
