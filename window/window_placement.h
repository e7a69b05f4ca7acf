#pragma once

#include "ui/geometry.h"

#include <vector>

namespace window {

// Where a window saved at `saved` appears: at its saved place when any part
// of it shows on one of the screens; otherwise at the nearest place where
// the whole of it shows on the screen nearest to it (its top-left corner
// when it is larger than that screen). No screens: the saved place.
ui::Point PlaceOnScreens(const ui::Rect& saved, const std::vector<ui::Rect>& screens);

} // namespace window
