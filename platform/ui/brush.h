#pragma once

#include "ui/color.h"

namespace ui {

enum class BrushStyle { Solid, Clear };

// What fills areas: a colour, or nothing at all.
struct Brush {
    Color color = colors::White;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush&) const = default;
};

} // namespace ui
