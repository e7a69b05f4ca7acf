/*
 * Swaps the red and blue bytes between the two layouts: pixel 0x112233 becomes COLORREF 0x00332211
 * and back.
 */
#include "win32/color_ref.h"

namespace ui {

COLORREF ColorRefOf(Pixel pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

COLORREF ColorRefOf(const Color& color) {
    return ColorRefOf(color.ToPixel());
}

Pixel PixelOf(COLORREF color) {
    return MakePixel(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace ui
