/*
 * Keeps a picture as one row-after-row pixel array and converts it to and from length-prefixed BMP
 * data, leaving the BMP format itself to WriteBmp and ReadBmp.
 */
#include "ui/bitmap.h"

#include "ui/bmp_codec.h"

#include <algorithm>

namespace ui {

Bitmap::Bitmap(int width, int height, Pixel fill) {
    SetSize(width, height, fill);
}

void Bitmap::SetSize(int width, int height, Pixel fill) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // A 5 by 0 request becomes 0 by 0, so all empty bitmaps have equal sizes.
    if (m_width == 0 || m_height == 0) m_width = m_height = 0;
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, fill);
}

void Bitmap::Fill(Pixel p) {
    std::fill(m_pixels.begin(), m_pixels.end(), p);
}

std::vector<std::uint8_t> Bitmap::WriteData() const {
    std::vector<std::uint8_t> file =
        Empty() ? std::vector<std::uint8_t>() : WriteBmp(*this, m_depth);
    std::vector<std::uint8_t> data(4 + file.size());
    auto size = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<std::uint8_t>(size >> (8 * i));
    std::copy(file.begin(), file.end(), data.begin() + 4);
    return data;
}

void Bitmap::ReadData(std::span<const std::uint8_t> data) {
    if (data.size() < 4) throw BmpError("Bitmap data too short");
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    // The count must match exactly; trailing bytes are refused too.
    if (size != data.size() - 4) throw BmpError("Bitmap data has the wrong length");
    // Clearing also resets depth and palette to their defaults.
    if (size == 0) {
        *this = Bitmap();
        return;
    }
    *this = ReadBmp(data.subspan(4));
}

} // namespace ui
