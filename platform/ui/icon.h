#pragma once

#include "ui/bitmap.h"
#include "ui/geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

// An icon or cursor picture: a colour image and, per pixel, whether it is
// transparent; a cursor also has its hot spot.
class Icon {
public:
    Icon() = default;
    Icon(Bitmap image, std::vector<std::uint8_t> transparent, Point hotSpot = {});

    const Bitmap& Image() const { return m_image; }
    bool Transparent(int x, int y) const {
        return m_transparent[static_cast<std::size_t>(y) * m_image.Width() + x] != 0;
    }
    Point HotSpot() const { return m_hotSpot; }
    int Width() const { return m_image.Width(); }
    int Height() const { return m_image.Height(); }
    bool Empty() const { return m_image.Empty(); }

private:
    Bitmap m_image;
    std::vector<std::uint8_t> m_transparent;
    Point m_hotSpot;
};

// A cursor is an icon with a hot spot.
using Cursor = Icon;

// Reads the first image of an ICO (kind 1) or CUR (kind 2) file; damaged
// data raises BmpError.
Icon ReadIconFile(std::span<const std::uint8_t> file);

} // namespace ui
