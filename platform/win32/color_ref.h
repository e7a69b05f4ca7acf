#pragma once

#include "ui/color.h"

#include "win32/windows_header.h"

namespace ui {

// Colours across the GDI boundary: a pixel is 0xRRGGBB, a COLORREF 0x00BBGGRR.
COLORREF ColorRefOf(Pixel pixel);
COLORREF ColorRefOf(const Color& color);
Pixel PixelOf(COLORREF color);

} // namespace ui
