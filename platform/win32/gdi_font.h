#pragma once

#include "ui/font.h"

#include "win32/windows_header.h"

namespace ui {

// A new GDI font for the model's font (name, height in pixels, style,
// character set); the caller deletes it. The colour is not part of it.
HFONT MakeGdiFont(const Font& font);

} // namespace ui
