#pragma once

#include "ui/color.h"

namespace ui {

enum class PenStyle { Solid, Clear };

// What draws outlines: by default a black pen one pixel wide.
struct Pen {
    Color color = colors::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

} // namespace ui
