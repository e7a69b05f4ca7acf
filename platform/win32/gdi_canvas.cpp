/*
 * Draws through a GDI device context, but writes solid fills, frames and plain copies straight
 * into pixel memory when the canvas has it. GDI queues its drawing, so direct access to that
 * memory comes after a GdiFlush, which keeps the two in order. Text, outlined rectangles and the
 * other raster operations go through GDI either way. GdiMemorySurface supplies such memory: it
 * selects a 32-bit DIB section into its own device context and gives the bits to its canvas, whose
 * rows lie exactly one width apart.
 */
#include "win32/gdi_canvas.h"

#include "win32/color_ref.h"
#include "win32/gdi_font.h"
#include "win32/wide_text.h"

#include "win32/windows_header.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

HDC Dc(void* dc) {
    return static_cast<HDC>(dc);
}

RECT Win(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The negative height makes row 0 the top line, and 32 bits per pixel leave no padding between
// rows. The pixel offsets computed as y * width + x rely on both.
BITMAPINFO TopDown(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

DWORD Rop(RasterOp op) {
    switch (op) {
    case RasterOp::Copy:
        return SRCCOPY;
    case RasterOp::And:
        return SRCAND;
    case RasterOp::Or:
        return SRCPAINT;
    case RasterOp::Invert:
        // SRCINVERT is an exclusive or of source and destination, so drawing the same source twice
        // restores what was there.
        return SRCINVERT;
    case RasterOp::NotSource:
        return NOTSRCCOPY;
    }
    return SRCCOPY;
}

// Selects a GDI object for the lifetime of the scope and deletes it after.
class Selected {
public:
    // Pass owned as false for an object that outlives the scope, such as a cached font or a stock
    // object. SelectObject returns the object it replaces, kept for the destructor.
    Selected(HDC dc, HGDIOBJ object, bool owned = true)
        : m_dc(dc), m_object(object), m_owned(owned), m_old(SelectObject(dc, object)) {}
    ~Selected() {
        // The old object goes back first, because a pen, brush or font must not be deleted while
        // it is selected.
        SelectObject(m_dc, m_old);
        if (m_owned) DeleteObject(m_object);
    }

private:
    HDC m_dc;
    HGDIOBJ m_object;
    bool m_owned;
    HGDIOBJ m_old;
};

// The GDI fonts of the few fonts the controls use, made once: making one
// means matching it against the installed fonts, which dominated painting
// text. The colour is not part of a GDI font. Only the UI thread paints.
HFONT CachedFont(const Font& font) {
    struct Entry {
        Font font;
        HFONT handle;
    };
    static std::vector<Entry> cache;
    for (const Entry& e : cache)
        if (e.font.name == font.name && e.font.height == font.height &&
            e.font.charset == font.charset && e.font.style == font.style)
            return e.handle;
    // A 33rd distinct font empties the whole cache. A returned handle is thus good only until a
    // later call, and callers select it at once instead of keeping it.
    if (cache.size() >= 32) {
        // None is selected into a device outside of a call of ours.
        for (const Entry& e : cache)
            DeleteObject(e.handle);
        cache.clear();
    }
    cache.push_back({font, MakeGdiFont(font)});
    return cache.back().handle;
}

} // namespace

void GdiCanvas::FillRect(const Rect& rect) {
    if (CurrentBrush().style == BrushStyle::Clear) return;
    if (m_pixels) {
        FillPixels(rect, CurrentBrush().color.ToPixel());
        return;
    }
    HBRUSH brush = CreateSolidBrush(ColorRefOf(CurrentBrush().color));
    RECT r = Win(rect);
    ::FillRect(Dc(m_dc), &r, brush);
    DeleteObject(brush);
}

// Fills with plain memory writes, which know the surface bounds but no clip region or origin set
// on the device context.
void GdiCanvas::FillPixels(const Rect& rect, Pixel pixel) {
    // The loop below does not check its indexes, so the rectangle is cut to the surface first:
    // columns -5 to 120 on a surface 100 wide become 0 to 100.
    Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_size.width),
           std::min(rect.bottom, m_size.height)};
    if (r.IsEmpty()) return;
    GdiFlush();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = m_pixels + static_cast<std::size_t>(y) * m_size.width;
        std::fill(row + r.left, row + r.right, pixel & 0xFFFFFFu);
    }
}

void GdiCanvas::FrameRect(const Rect& rect) {
    if (CurrentBrush().style == BrushStyle::Clear) return;
    if (m_pixels) {
        // Without this test an empty rectangle could still leave a mark: with left and right both
        // 5, the left strip would fill column 5.
        if (rect.IsEmpty()) return;
        Pixel p = CurrentBrush().color.ToPixel();
        // Right and bottom are exclusive, so a rectangle from 0 to 10 has its last strip at 9. The
        // corners are written twice, with the same colour.
        FillPixels({rect.left, rect.top, rect.right, rect.top + 1}, p);
        FillPixels({rect.left, rect.bottom - 1, rect.right, rect.bottom}, p);
        FillPixels({rect.left, rect.top, rect.left + 1, rect.bottom}, p);
        FillPixels({rect.right - 1, rect.top, rect.right, rect.bottom}, p);
        return;
    }
    HBRUSH brush = CreateSolidBrush(ColorRefOf(CurrentBrush().color));
    RECT r = Win(rect);
    ::FrameRect(Dc(m_dc), &r, brush);
    DeleteObject(brush);
}

void GdiCanvas::Rectangle(const Rect& rect) {
    const Pen& pen = CurrentPen();
    // PS_INSIDEFRAME keeps a wide pen within the rectangle instead of centring it on the edge.
    // Widths below 1 are raised to 1.
    HGDIOBJ gdiPen = pen.style == PenStyle::Clear
                         ? GetStockObject(NULL_PEN)
                         : CreatePen(PS_INSIDEFRAME, std::max(pen.width, 1), ColorRefOf(pen.color));
    HGDIOBJ gdiBrush = CurrentBrush().style == BrushStyle::Clear
                           ? GetStockObject(NULL_BRUSH)
                           : CreateSolidBrush(ColorRefOf(CurrentBrush().color));
    // Only created pens and brushes are owned; the stock ones are selected and put back without
    // being deleted.
    Selected p(Dc(m_dc), gdiPen, pen.style != PenStyle::Clear);
    Selected b(Dc(m_dc), gdiBrush, CurrentBrush().style != BrushStyle::Clear);
    // With no pen GDI leaves the right and bottom edge out; cover them too.
    int extra = pen.style == PenStyle::Clear ? 1 : 0;
    ::Rectangle(Dc(m_dc), rect.left, rect.top, rect.right + extra, rect.bottom + extra);
}

// GDI draws this rectangle by exclusive or, so a second call with the same bounds removes it.
void GdiCanvas::DrawFocusRect(const Rect& rect) {
    RECT r = Win(rect);
    ::DrawFocusRect(Dc(m_dc), &r);
}

void GdiCanvas::TextOut(int x, int y, const std::string& text) {
    DrawTextAt(nullptr, x, y, text);
}

void GdiCanvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
    RECT r{clip.left, clip.top, clip.right, clip.bottom};
    DrawTextAt(&r, x, y, text);
}

// The clip is a RECT, or null for unclipped text. The font gives the text colour; the brush
// decides whether the background behind the glyphs is filled, and a Clear brush leaves it as it
// is.
void GdiCanvas::DrawTextAt(const void* clip, int x, int y, const std::string& text) {
    Selected font(Dc(m_dc), CachedFont(CurrentFont()), false);
    SetTextColor(Dc(m_dc), ColorRefOf(CurrentFont().color));
    if (CurrentBrush().style == BrushStyle::Clear) {
        SetBkMode(Dc(m_dc), TRANSPARENT);
    } else {
        SetBkMode(Dc(m_dc), OPAQUE);
        SetBkColor(Dc(m_dc), ColorRefOf(CurrentBrush().color));
    }
    std::wstring wide = sys::Widen(text);
    const RECT* r = static_cast<const RECT*>(clip);
    ::ExtTextOutW(Dc(m_dc), x, y, r ? ETO_CLIPPED : 0u, r, wide.c_str(),
                  static_cast<UINT>(wide.size()), nullptr);
}

Size GdiCanvas::TextExtent(const std::string& text) {
    // The same cached font serves measuring and drawing, so the extent fits what DrawTextAt puts
    // out.
    Selected font(Dc(m_dc), CachedFont(CurrentFont()), false);
    std::wstring wide = sys::Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(Dc(m_dc), wide.c_str(), static_cast<int>(wide.size()), &size);
    return {size.cx, size.cy};
}

void GdiCanvas::Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) {
    Rect src = ClipTo(source, sourceRect);
    if (src.IsEmpty()) return;
    // What clipping cut from the source's left or top moves the destination by as much. With a
    // source left of -3 clipped to 0, an x of 10 becomes 13, and the remaining pixels land where
    // they would have anyway.
    x += src.left - sourceRect.left;
    y += src.top - sourceRect.top;
    // The other operations combine or negate pixels and are left to GDI.
    if (m_pixels && op == RasterOp::Copy) {
        // Clipped to the surface; GDI's queued drawing lands first.
        Rect dest = Rect::FromSize(x, y, src.Width(), src.Height());
        Rect clipped{std::max(dest.left, 0), std::max(dest.top, 0),
                     std::min(dest.right, m_size.width), std::min(dest.bottom, m_size.height)};
        if (clipped.IsEmpty()) return;
        GdiFlush();
        for (int row = clipped.top; row < clipped.bottom; ++row) {
            // Maps a destination column back to the source: with x = -4 and src.left = 2,
            // clipped.left is 0 and reading starts at column 2 + 0 + 4 = 6.
            const Pixel* from = source.Row(src.top + row - y) + src.left + clipped.left - x;
            std::copy(from, from + clipped.Width(),
                      m_pixels + static_cast<std::size_t>(row) * m_size.width + clipped.left);
        }
        return;
    }
    // The part goes out as its own top-down DIB, which keeps GDI's
    // bottom-up source coordinates out of the way.
    const int w = src.Width(), h = src.Height();
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        std::copy(source.Row(src.top + row) + src.left, source.Row(src.top + row) + src.right,
                  bits.begin() + static_cast<std::ptrdiff_t>(row) * w);
    BITMAPINFO info = TopDown(w, h);
    // Source and destination sizes are equal, so nothing is scaled.
    StretchDIBits(Dc(m_dc), x, y, w, h, 0, 0, w, h, bits.data(), &info, DIB_RGB_COLORS, Rop(op));
}

// Returns a bitmap of the full requested size, with 0 for the parts outside the canvas, so callers
// can index it without regard to the edges.
Bitmap GdiCanvas::ReadRect(const Rect& rect) {
    Bitmap area(rect.Width(), rect.Height());
    if (area.Empty()) return area;
    if (m_pixels) {
        GdiFlush();
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0; x < area.Width(); ++x) {
                int sx = rect.left + x, sy = rect.top + y;
                bool inside = sx >= 0 && sy >= 0 && sx < m_size.width && sy < m_size.height;
                area.Set(x, y,
                         inside ? m_pixels[static_cast<std::size_t>(sy) * m_size.width + sx] &
                                      0xFFFFFFu
                                : 0);
            }
        return area;
    }
    // A device context without pixel memory cannot be read directly, so the area is first copied
    // into a temporary surface.
    GdiMemorySurface surface(area.Width(), area.Height());
    BitBlt(Dc(surface.Canvas().Handle()), 0, 0, area.Width(), area.Height(), Dc(m_dc), rect.left,
           rect.top, SRCCOPY);
    area = surface.Contents();
    // Outside the drawable extent there is nothing to read.
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            int sx = rect.left + x, sy = rect.top + y;
            if (sx < 0 || sy < 0 || sx >= m_size.width || sy >= m_size.height) area.Set(x, y, 0);
        }
    return area;
}

void GdiCanvas::DrawIcon(int x, int y, const Icon& icon) {
    if (icon.Empty()) return;
    // The background is read first and only opaque icon pixels replace it, so the block drawn back
    // shows the old picture through the transparent ones.
    Bitmap area = ReadRect(Rect::FromSize(x, y, icon.Width(), icon.Height()));
    for (int row = 0; row < icon.Height(); ++row)
        for (int col = 0; col < icon.Width(); ++col)
            if (!icon.Transparent(col, row)) area.Set(col, row, icon.Image().At(col, row));
    Draw(x, y, area);
}

// Sizes below 1 become 1, since a DIB section needs a nonzero area; Contents then returns a bitmap
// of that raised size.
GdiMemorySurface::GdiMemorySurface(int width, int height)
    : m_dc(CreateCompatibleDC(nullptr)), m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_canvas(m_dc, {m_width, m_height}) {
    BITMAPINFO info = TopDown(m_width, m_height);
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap, so m_bits and the canvas's copy of the pointer are
    // valid only until the destructor deletes it.
    m_bitmap = CreateDIBSection(Dc(m_dc), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_old = SelectObject(Dc(m_dc), static_cast<HGDIOBJ>(m_bitmap));
    m_canvas.SetPixels(m_bits);
}

GdiMemorySurface::~GdiMemorySurface() {
    // The original bitmap goes back first, so that ours is no longer selected when it is deleted.
    SelectObject(Dc(m_dc), static_cast<HGDIOBJ>(m_old));
    DeleteObject(static_cast<HGDIOBJ>(m_bitmap));
    DeleteDC(Dc(m_dc));
}

Bitmap GdiMemorySurface::Contents() const {
    GdiFlush();
    Bitmap b(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            b.Set(x, y, m_bits[static_cast<std::size_t>(y) * m_width + x] & 0xFFFFFFu);
    return b;
}

// Copies the overlap from the top left corner without scaling; surface pixels beyond a smaller
// bitmap keep their content.
void GdiMemorySurface::Load(const Bitmap& bitmap) {
    GdiFlush();
    for (int y = 0; y < std::min(m_height, bitmap.Height()); ++y)
        for (int x = 0; x < std::min(m_width, bitmap.Width()); ++x)
            m_bits[static_cast<std::size_t>(y) * m_width + x] = bitmap.At(x, y);
}

} // namespace ui
