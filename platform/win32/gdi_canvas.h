#pragma once

#include "ui/canvas.h"

#include <cstdint>

namespace ui {

// A canvas over a GDI device context that it does not own (a window's paint
// context or a memory context). Bitmaps reach the device as 32-bit DIBs;
// areas read back go through a DIB section.
class GdiCanvas : public Canvas {
public:
    // dc is an HDC; size is the drawable extent.
    GdiCanvas(void* dc, Size size) : m_dc(dc), m_size(size) {}

    void* Handle() const { return m_dc; }
    // The device's pixels when it is a top-down 32-bit DIB section of the
    // canvas's size: copies and reads then go straight to memory, without
    // a round of GDI calls each.
    void SetPixels(std::uint32_t* pixels) { m_pixels = pixels; }

    Size SurfaceSize() const override { return m_size; }
    void FillRect(const Rect& rect) override;
    void FrameRect(const Rect& rect) override;
    void Rectangle(const Rect& rect) override;
    void DrawFocusRect(const Rect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const Rect& clip, int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) override;
    void Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) override;
    Bitmap ReadRect(const Rect& rect) override;
    void DrawIcon(int x, int y, const Icon& icon) override;

private:
    // Text with the font and brush; clip (a RECT) cuts it, nullptr does not.
    void DrawTextAt(const void* clip, int x, int y, const std::string& text);
    // A solid fill of the pixels in memory, clipped to the surface.
    void FillPixels(const Rect& rect, Pixel pixel);

    void* m_dc;
    Size m_size;
    std::uint32_t* m_pixels = nullptr;
};

// A memory device context with a 32-bit DIB section of its own, for drawing
// off-screen and in tests: Canvas() draws into it, Contents() reads it.
class GdiMemorySurface {
public:
    GdiMemorySurface(int width, int height);
    ~GdiMemorySurface();
    GdiMemorySurface(const GdiMemorySurface&) = delete;
    GdiMemorySurface& operator=(const GdiMemorySurface&) = delete;

    GdiCanvas& Canvas() { return m_canvas; }
    Bitmap Contents() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Load(const Bitmap& bitmap);

private:
    void* m_dc;
    void* m_bitmap;
    void* m_old;
    std::uint32_t* m_bits = nullptr;
    int m_width, m_height;
    GdiCanvas m_canvas;
};

} // namespace ui
