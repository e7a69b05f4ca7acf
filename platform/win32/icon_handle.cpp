/*
 * Fills a 32-bit colour bitmap and a one-bit mask in one pass, then combines them into an icon or
 * cursor.
 */
#include "win32/icon_handle.h"

#include <cstdint>
#include <vector>

namespace ui {

HICON MakeIconHandle(const Icon& picture, IconKind kind) {
    int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = w;
    // A negative height makes the DIB top-down, so row y starts at y * w.
    header.bV5Height = -h;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    // Monochrome rows are padded to 16 bits.
    int stride = (w + 15) / 16 * 2;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool clear = picture.Transparent(x, y);
            // Transparent pixels must be 0, since the colour is XORed onto the screen where the
            // mask is set.
            out[y * w + x] = clear ? 0 : picture.Image().At(x, y);
            // The leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1 of its row.
            if (clear) mask[static_cast<std::size_t>(y * stride + x / 8)] |= 0x80 >> (x % 8);
        }
    HBITMAP monochrome = CreateBitmap(w, h, 1, 1, mask.data());
    ICONINFO info{};
    info.fIcon = kind == IconKind::Icon;
    info.xHotspot = static_cast<DWORD>(picture.HotSpot().x);
    info.yHotspot = static_cast<DWORD>(picture.HotSpot().y);
    info.hbmMask = monochrome;
    info.hbmColor = colour;
    HICON handle = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it
    // succeeded.
    DeleteObject(colour);
    DeleteObject(monochrome);
    return handle;
}

} // namespace ui
