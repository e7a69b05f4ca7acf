#pragma once

#include "sys/exception.h"
#include "ui/bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

// Raised for BMP data that cannot be read or a bitmap that cannot be written
// at the asked depth.
class BmpError : public sys::Exception {
public:
    using Exception::Exception;
};

// Reads a Windows BMP file: 1, 4, 8, 24 and 32 bits per pixel, bottom-up or
// top-down, uncompressed (32 bits also with bit fields); core, info, V4 and
// V5 headers. Every size and offset is checked against the data, so damaged
// or hostile data raises BmpError and never reads outside it.
Bitmap ReadBmp(std::span<const std::uint8_t> file);
// The same for a DIB without the file header (a bitmap resource).
Bitmap ReadDib(std::span<const std::uint8_t> dib);

// A DIB of an icon or cursor entry: the colour image in the upper half of
// the doubled height, then the one-bit AND mask (1 = transparent).
struct IconDib {
    Bitmap image;
    std::vector<std::uint8_t> transparent; // one byte per pixel, 1 = transparent
};
IconDib ReadIconDib(std::span<const std::uint8_t> dib);

// Writes a bottom-up BMP file at the given depth. For 1, 4 and 8 bits the
// bitmap's own palette is used when it holds every colour, otherwise one is
// made from the colours in use; more colours than the depth allows raise
// BmpError.
std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap, PixelDepth depth);

} // namespace ui
