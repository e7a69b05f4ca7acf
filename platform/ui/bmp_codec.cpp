/*
 * Converts between BMP bytes and Bitmap, and reads the bare header, palette and pixel blocks that
 * icons hold. Each reader wraps its input in a Cursor, whose checks turn short data into BmpError,
 * then runs ParseHeader, ReadPalette and DecodePixels in that order, since the later steps rely on
 * the validated header. ReadBmp takes the pixel offset from the file, while ReadDib and
 * ReadIconDib compute it with PaletteEnd. WriteBmp goes the other way and emits an uncompressed,
 * bottom-up file with a 40-byte header.
 */
#include "ui/bmp_codec.h"

#include <algorithm>
#include <map>

namespace ui {

namespace {

// 16,777,216 pixels, so 4096 by 4096 just passes. ParseHeader applies the limit before
// DecodePixels allocates the bitmap.
constexpr std::uint64_t kMaxPixels = 1u << 24;

// Little-endian reads over bytes it does not own, so the data must outlive it. U8, U16 and U32
// check their range themselves; At does not, so its callers establish the range first.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : m_data(data) {}
    std::size_t Size() const { return m_data.size(); }
    std::uint32_t U8(std::size_t at) const { return Need(at, 1), m_data[at]; }
    std::uint32_t U16(std::size_t at) const {
        Need(at, 2);
        return m_data[at] | (m_data[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        Need(at, 4);
        return m_data[at] | (m_data[at + 1] << 8) | (m_data[at + 2] << 16) |
               (static_cast<std::uint32_t>(m_data[at + 3]) << 24);
    }
    // Ruling out an offset past the end and then subtracting avoids the wraparound that at + count
    // could have. With 10 bytes, offset 8 and count 4 throws, as only 2 remain.
    void Need(std::size_t at, std::size_t count) const {
        if (at > m_data.size() || m_data.size() - at < count)
            throw BmpError("BMP data is truncated");
    }
    const std::uint8_t* At(std::size_t at) const { return m_data.data() + at; }

private:
    std::span<const std::uint8_t> m_data;
};

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t headerSize = 0;
    std::size_t paletteEntrySize = 4;
    // Red, green and blue in that order; the defaults hold unless the compression field is 3.
    std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    std::size_t afterMasks = 0; // where the palette starts
};

// Where a picture's header sits: in a BMP file, or in an icon's or cursor's
// entry (its height counts the mask too).
enum class HeaderOf { BmpFile, IconEntry };

// `at` is where the header starts: 14 in a BMP file, 0 in a bare block. On return the sizes are
// positive and within kMaxPixels, and the colour count is at most 2^bits, or 0 for depths above 8.
Header ParseHeader(const Cursor& c, std::size_t at, HeaderOf place) {
    Header h;
    h.headerSize = c.U32(at);
    std::int64_t width, height;
    if (h.headerSize == 12) {
        width = c.U16(at + 4);
        height = c.U16(at + 6);
        if (c.U16(at + 8) != 1) throw BmpError("BMP has more than one plane");
        h.bits = static_cast<int>(c.U16(at + 10));
        h.paletteEntrySize = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= 124) {
        c.Need(at, h.headerSize);
        width = static_cast<std::int32_t>(c.U32(at + 4));
        height = static_cast<std::int32_t>(c.U32(at + 8));
        if (c.U16(at + 12) != 1) throw BmpError("BMP has more than one plane");
        h.bits = static_cast<int>(c.U16(at + 14));
        h.compression = c.U32(at + 16);
        h.colorsUsed = c.U32(at + 32);
    } else {
        throw BmpError("Unknown BMP header");
    }
    h.afterMasks = at + h.headerSize;
    if (h.compression == 3) {
        if (h.bits != 32) throw BmpError("BMP bit fields are supported for 32 bits only");
        std::size_t maskAt = at + 40;
        // After a 40-byte header the masks are 12 extra bytes, which push back whatever follows:
        // in a file they sit at 54 and afterMasks becomes 66. A header of 52 bytes or more holds
        // them inside itself.
        if (h.headerSize == 40) h.afterMasks += 12;
        for (int i = 0; i < 3; ++i)
            h.masks[i] = c.U32(maskAt + 4 * i);
        for (std::uint32_t m : h.masks) {
            // Each channel must be one whole byte of the pixel.
            if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u)
                throw BmpError("Unsupported BMP bit fields");
        }
    } else if (h.compression != 0) {
        throw BmpError("Compressed BMP data is not supported");
    }
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32)
        throw BmpError("Unsupported BMP depth " + std::to_string(h.bits));
    if (height < 0) {
        if (place == HeaderOf::IconEntry) throw BmpError("Icon images are stored bottom-up");
        h.topDown = true;
        // The value is 64 bits wide, so even -2147483648 can be negated.
        height = -height;
    }
    // A header of 32 by 64 yields a 32 by 32 image. Halving comes before the size check, so the
    // limit applies to the image alone.
    if (place == HeaderOf::IconEntry) height /= 2;
    if (width <= 0 || height <= 0) throw BmpError("BMP has no pixels");
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
        throw BmpError("BMP is too large");
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    if (h.bits <= 8) {
        std::uint32_t most = 1u << h.bits;
        if (h.colorsUsed == 0) h.colorsUsed = most;
        if (h.colorsUsed > most) throw BmpError("BMP palette is too large");
    } else {
        h.colorsUsed = 0;
    }
    return h;
}

// Bytes per row, rounded up to a multiple of 4: 5 pixels of 24 bits need 15 bytes and take 16.
std::size_t Stride(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

std::vector<Pixel> ReadPalette(const Cursor& c, const Header& h) {
    std::vector<Pixel> palette(h.colorsUsed);
    for (std::uint32_t i = 0; i < h.colorsUsed; ++i) {
        std::size_t at = h.afterMasks + i * h.paletteEntrySize;
        c.Need(at, h.paletteEntrySize);
        palette[i] = MakePixel(c.At(at)[2], c.At(at)[1], c.At(at)[0]);
    }
    return palette;
}

// The position of the lowest set bit: 0x0000FF00 gives 8. ParseHeader's masks are never zero, so
// decoding gets 0, 8, 16 or 24.
int Shift(std::uint32_t mask) {
    int s = 0;
    while (s < 32 && !(mask & (1u << s)))
        ++s;
    return s;
}

Bitmap DecodePixels(const Cursor& c, const Header& h, const std::vector<Pixel>& palette,
                    std::size_t bitsAt) {
    std::size_t stride = Stride(h.width, h.bits);
    // This one check covers all rows, which the unchecked At calls in the loop rely on.
    c.Need(bitsAt, stride * static_cast<std::size_t>(h.height));
    Bitmap bitmap(h.width, h.height);
    bitmap.SetDepth(static_cast<PixelDepth>(h.bits));
    bitmap.SetPalette(palette);
    const int rs = Shift(h.masks[0]), gs = Shift(h.masks[1]), bs = Shift(h.masks[2]);
    for (int row = 0; row < h.height; ++row) {
        const std::uint8_t* src = c.At(bitsAt + stride * row);
        // Bitmap rows run top first, so bottom-up data is flipped: of 10 rows, stored row 0 lands
        // in row 9.
        Pixel* dst = bitmap.Row(h.topDown ? row : h.height - 1 - row);
        // The palette may be shorter than the depth allows; an index past its end gives pixel 0.
        auto indexed = [&](std::uint32_t index) {
            return index < palette.size() ? palette[index] : Pixel{0};
        };
        switch (h.bits) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            for (int x = 0; x < h.width; ++x)
                dst[x] = indexed((src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < h.width; ++x)
                dst[x] = indexed((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
            break;
        case 8:
            for (int x = 0; x < h.width; ++x)
                dst[x] = indexed(src[x]);
            break;
        case 24:
            for (int x = 0; x < h.width; ++x)
                dst[x] = MakePixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (int x = 0; x < h.width; ++x) {
                std::uint32_t v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                  (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
                dst[x] = MakePixel((v >> rs) & 0xFF, (v >> gs) & 0xFF, (v >> bs) & 0xFF);
            }
            break;
        }
    }
    return bitmap;
}

std::size_t PaletteEnd(const Header& h) {
    return h.afterMasks + h.colorsUsed * h.paletteEntrySize;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

Bitmap ReadBmp(std::span<const std::uint8_t> file) {
    Cursor c(file);
    if (c.U8(0) != 'B' || c.U8(1) != 'M') throw BmpError("Not a BMP file");
    std::size_t bitsAt = c.U32(10);
    Header h = ParseHeader(c, 14, HeaderOf::BmpFile);
    std::vector<Pixel> palette = ReadPalette(c, h);
    // A gap between palette and pixels is accepted; only an offset before the palette's end is
    // refused.
    if (bitsAt < PaletteEnd(h)) throw BmpError("BMP pixel data overlaps its header");
    return DecodePixels(c, h, palette, bitsAt);
}

Bitmap ReadDib(std::span<const std::uint8_t> dib) {
    Cursor c(dib);
    Header h = ParseHeader(c, 0, HeaderOf::BmpFile);
    std::vector<Pixel> palette = ReadPalette(c, h);
    return DecodePixels(c, h, palette, PaletteEnd(h));
}

IconDib ReadIconDib(std::span<const std::uint8_t> dib) {
    Cursor c(dib);
    Header h = ParseHeader(c, 0, HeaderOf::IconEntry);
    std::vector<Pixel> palette = ReadPalette(c, h);
    IconDib icon;
    icon.image = DecodePixels(c, h, palette, PaletteEnd(h));
    // The mask follows the image directly. For 32 by 32 at 4 bits with 16 colours that is 40 + 64
    // + 16 * 32 = 616, and the mask takes 4 * 32 = 128 bytes.
    std::size_t maskAt = PaletteEnd(h) + Stride(h.width, h.bits) * h.height;
    std::size_t maskStride = Stride(h.width, 1);
    icon.transparent.assign(static_cast<std::size_t>(h.width) * h.height, 0);
    if (c.Size() - std::min(c.Size(), maskAt) >= maskStride * h.height) {
        for (int row = 0; row < h.height; ++row) {
            const std::uint8_t* src = c.At(maskAt + maskStride * row);
            // Mask rows are bottom-up like the image; each bit becomes one byte, 1 for
            // transparent.
            std::uint8_t* dst =
                icon.transparent.data() + static_cast<std::size_t>(h.height - 1 - row) * h.width;
            for (int x = 0; x < h.width; ++x)
                dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        }
    } else {
        throw BmpError("Icon mask is truncated");
    }
    return icon;
}

std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap, PixelDepth depth) {
    if (bitmap.Empty()) throw BmpError("Cannot write an empty bitmap");
    const int bits = static_cast<int>(depth);
    std::vector<Pixel> palette;
    std::map<Pixel, std::uint32_t> index;
    if (bits <= 8) {
        const std::size_t most = std::size_t{1} << bits;
        // The bitmap's own palette is kept, order and unused entries included, if it fits the
        // depth and covers every pixel; otherwise a new one is built.
        palette = bitmap.Palette();
        bool fits = palette.size() <= most;
        // For a colour the palette repeats, emplace keeps the first index.
        for (std::size_t i = 0; fits && i < palette.size(); ++i)
            index.emplace(palette[i], static_cast<std::uint32_t>(i));
        for (Pixel p : bitmap.Pixels())
            if (fits && !index.count(p)) fits = false;
        if (!fits) {
            palette.clear();
            index.clear();
            // Indexes follow first appearance, top row first: pixels B, A, B give the palette B,
            // A. At 1 bit a third distinct colour throws.
            for (Pixel p : bitmap.Pixels())
                if (index.emplace(p, static_cast<std::uint32_t>(palette.size())).second) {
                    palette.push_back(p);
                    if (palette.size() > most)
                        throw BmpError("Too many colours for a " + std::to_string(bits) +
                                       "-bit BMP");
                }
        }
    }
    const std::size_t stride = Stride(bitmap.Width(), bits);
    // For 10 by 2 pixels at 8 bits with 3 colours: stride 12, pixels at 54 + 12 = 66, file size 66
    // + 24 = 90.
    const std::size_t bitsAt = 14 + 40 + palette.size() * 4;
    const std::size_t fileSize = bitsAt + stride * bitmap.Height();
    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(bitsAt));
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(bitmap.Width()));
    Put32(out, static_cast<std::uint32_t>(bitmap.Height()));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(stride * bitmap.Height()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    for (Pixel p : palette)
        Put32(out, p & 0xFFFFFFu);
    std::vector<std::uint8_t> row(stride);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        // The 1-bit and 4-bit cases OR into the row, so the previous row's bits must go; this also
        // keeps the padding zero.
        std::fill(row.begin(), row.end(), 0);
        const Pixel* src = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            switch (bits) {
            case 1:
                // The palette step gave every pixel an index, so this lookup finds an entry and
                // does not insert one.
                row[x >> 3] |= static_cast<std::uint8_t>(index[src[x]] << (7 - (x & 7)));
                break;
            case 4:
                row[x >> 1] |= static_cast<std::uint8_t>(index[src[x]] << ((x & 1) ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<std::uint8_t>(index[src[x]]);
                break;
            case 24:
                row[3 * x] = src[x] & 0xFF;
                row[3 * x + 1] = (src[x] >> 8) & 0xFF;
                row[3 * x + 2] = (src[x] >> 16) & 0xFF;
                break;
            case 32:
                row[4 * x] = src[x] & 0xFF;
                row[4 * x + 1] = (src[x] >> 8) & 0xFF;
                row[4 * x + 2] = (src[x] >> 16) & 0xFF;
                break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace ui
