/*
 * Reads the first picture of an icon or cursor file from memory, checking the header and the
 * data's range before ReadIconDib decodes it.
 */
#include "ui/icon.h"

#include "ui/bmp_codec.h"

namespace ui {

Icon::Icon(Bitmap image, std::vector<std::uint8_t> transparent, Point hotSpot)
    : m_image(std::move(image)), m_transparent(std::move(transparent)), m_hotSpot(hotSpot) {
    // Pads a short or missing mask with 0, meaning opaque, so Transparent can index it for every
    // pixel of the image.
    m_transparent.resize(static_cast<std::size_t>(m_image.Width()) * m_image.Height(), 0);
}

Icon ReadIconFile(std::span<const std::uint8_t> file) {
    auto u16 = [&](std::size_t at) -> std::uint32_t {
        if (at + 2 > file.size()) throw BmpError("Icon file is truncated");
        return file[at] | (file[at + 1] << 8);
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t { return u16(at) | (u16(at + 2) << 16); };
    std::uint32_t kind = u16(2);
    if (u16(0) != 0 || (kind != 1 && kind != 2) || u16(4) == 0) throw BmpError("Not an icon file");
    std::uint32_t size = u32(6 + 8), offset = u32(6 + 12);
    // Compares by subtraction because offset + size could wrap in 32 bits; the first test keeps
    // the subtraction from going below zero.
    if (offset > file.size() || file.size() - offset < size)
        throw BmpError("Icon file is truncated");
    IconDib dib = ReadIconDib(file.subspan(offset, size));
    Point hotSpot;
    if (kind == 2) hotSpot = {static_cast<int>(u16(6 + 4)), static_cast<int>(u16(6 + 6))};
    return Icon(std::move(dib.image), std::move(dib.transparent), hotSpot);
}

} // namespace ui
