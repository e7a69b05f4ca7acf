#pragma once

#include "ui/color.h"
#include "ui/geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ui {

// The depth a bitmap was read with and is written with again.
enum class PixelDepth : std::uint8_t { Bits1 = 1, Bits4 = 4, Bits8 = 8, Bits24 = 24, Bits32 = 32 };

// A picture of 32-bit pixels (0x00RRGGBB), rows top first. Copies are deep.
// It remembers the depth and palette of the BMP it came from, so that it is
// written back in the same form.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    // Resizes; the content becomes `fill`. Negative sizes count as 0.
    void SetSize(int width, int height, Pixel fill = 0);

    Pixel At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, Pixel p) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = p; }
    Pixel* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Pixel* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    const std::vector<Pixel>& Pixels() const { return m_pixels; }
    void Fill(Pixel p);

    PixelDepth Depth() const { return m_depth; }
    void SetDepth(PixelDepth depth) { m_depth = depth; }
    const std::vector<Pixel>& Palette() const { return m_palette; }
    void SetPalette(std::vector<Pixel> palette) { m_palette = std::move(palette); }

    // The stored data of a bitmap property: a 4-byte little-endian byte
    // count, then a complete BMP file. Reading an empty value clears the
    // bitmap; damaged data raises BmpError.
    std::vector<std::uint8_t> WriteData() const;
    void ReadData(std::span<const std::uint8_t> data);

    bool operator==(const Bitmap& other) const {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
    PixelDepth m_depth = PixelDepth::Bits32;
    std::vector<Pixel> m_palette;
};

} // namespace ui
