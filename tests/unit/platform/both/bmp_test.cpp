/*
 * Sends pictures through the BMP writer and reader at five depths, then feeds the readers
 * hand-patched headers, cut-off files and a hand-built icon. Pattern makes source pictures with a
 * bounded number of colours, and Put16 and Put32 overwrite header fields at fixed offsets. The
 * damage tests start from a well-formed file and spoil one thing at a time, so the expected
 * ui::BmpError comes from that change. The remaining tests cover the counted form used for
 * property data and the independence of bitmap copies.
 */
#include "ui/bitmap.h"
#include "ui/bmp_codec.h"
#include "ui/icon.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of `colours` distinct colours, odd-sized so that rows need padding.
ui::Bitmap Pattern(int width, int height, int colours) {
    ui::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The factors 7 and 3 vary the colour along both axes; with 17 colours an 8x8 picture
            // meets every value of i, as the too-many-colours test needs. Green, 255 - i, keeps
            // the colours distinct while i is below 256.
            int i = (x * 7 + y * 3) % colours;
            b.Set(x, y,
                  ui::MakePixel(static_cast<std::uint8_t>(i * 37),
                                static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>(i * 11)));
        }
    return b;
}

TEST(Bmp, RoundTripAtEveryDepth) {
    struct Case {
        ui::PixelDepth depth;
        int colours;
    } cases[] = {{ui::PixelDepth::Bits1, 2},
                 {ui::PixelDepth::Bits4, 16},
                 {ui::PixelDepth::Bits8, 200},
                 {ui::PixelDepth::Bits24, 251},
                 {ui::PixelDepth::Bits32, 251}};
    for (const Case& c : cases) {
        // At 1 bit, 13 pixels end inside a byte and are padded to a 4-byte row, while 33 pixels
        // spill into a second group of 4 bytes.
        for (int width : {1, 13, 33}) {
            ui::Bitmap original = Pattern(width, 5, c.colours);
            Bytes file = ui::WriteBmp(original, c.depth);
            ui::Bitmap back = ui::ReadBmp(file);
            EXPECT_EQ(back, original) << static_cast<int>(c.depth) << " bits, width " << width;
            EXPECT_EQ(back.Depth(), c.depth);
            // Written again at its own depth, it gives the same file.
            EXPECT_EQ(ui::WriteBmp(back, back.Depth()), file);
        }
    }
}

TEST(Bmp, TooManyColoursForTheDepthIsAnError) {
    EXPECT_THROW(ui::WriteBmp(Pattern(4, 4, 3), ui::PixelDepth::Bits1), ui::BmpError);
    EXPECT_THROW(ui::WriteBmp(Pattern(8, 8, 17), ui::PixelDepth::Bits4), ui::BmpError);
    // An empty bitmap has no file form at any colour count, although WriteData accepts one, as the
    // property data test shows.
    EXPECT_THROW(ui::WriteBmp(ui::Bitmap(), ui::PixelDepth::Bits24), ui::BmpError);
}

// Patches little-endian fields of a file.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    // Low byte first: 66 becomes 42 00 00 00 in hex. The four bytes must already exist, since
    // nothing here grows the vector.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

TEST(Bmp, ReadsTopDownAndBitFieldFiles) {
    ui::Bitmap original = Pattern(3, 4, 50);
    Bytes file = ui::WriteBmp(original, ui::PixelDepth::Bits24);
    // Top-down: negative height, rows reversed.
    Bytes topDown = file;
    // Offset 22 holds the height; -4 is stored as 0xFFFFFFFC, which reads back as -4 when taken as
    // signed.
    Put32(topDown, 22, static_cast<std::uint32_t>(-4));
    // Three pixels of 3 bytes make 9, padded to 12 per row. Pixels begin after a 14-byte file
    // header and a 40-byte info header.
    std::size_t stride = 12, bits = 54;
    for (int row = 0; row < 4; ++row)
        std::copy(file.begin() + bits + stride * (3 - row),
                  file.begin() + bits + stride * (4 - row), topDown.begin() + bits + stride * row);
    EXPECT_EQ(ui::ReadBmp(topDown), original);

    // 32 bits with bit fields in the order blue, green, red.
    ui::Bitmap one(1, 1, ui::MakePixel(0x11, 0x22, 0x33));
    Bytes f32 = ui::WriteBmp(one, ui::PixelDepth::Bits32);
    // Only the headers are kept, because the three masks go between them and the pixel. That moves
    // the pixel offset from 54 to 66.
    Bytes fields(f32.begin(), f32.begin() + 54);
    Put32(fields, 30, 3);
    Put32(fields, 10, 54 + 12);
    for (std::uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u})
        for (int i = 0; i < 4; ++i)
            fields.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    fields.insert(fields.end(), {0x33, 0x22, 0x11, 0x00}); // as read with those masks: R=0x33...
    // Patched last, when the length is final: 54 + 12 + 4 = 70.
    Put32(fields, 2, static_cast<std::uint32_t>(fields.size()));
    EXPECT_EQ(ui::ReadBmp(fields).At(0, 0), ui::MakePixel(0x33, 0x22, 0x11));
}

TEST(Bmp, DamagedFilesAreRefused) {
    Bytes good = ui::WriteBmp(Pattern(5, 3, 16), ui::PixelDepth::Bits4);
    // Each proper prefix is tried, from no bytes at all to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(ui::ReadBmp(Bytes(good.begin(), good.begin() + n)), ui::BmpError) << n;

    // A narrow case patches two bytes only: planes at 26 and depth at 28 are neighbours, so a
    // four-byte write at 26 would spoil both.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool wide;
    } cases[] = {
        {"not BM", 0, 'X', false},
        {"unknown header size", 14, 20, true},
        {"zero width", 18, 0, true},
        {"negative width", 18, 0xFFFFFFF0u, true},
        {"huge size", 18, 0x7FFFFFFF, true},
        {"two planes", 26, 2, false},
        {"16 bits", 28, 16, false},
        {"run-length compressed", 30, 2, true},
        {"palette above the depth", 46, 17, true},
        {"pixels before the palette end", 10, 60, true},
        {"pixels past the end", 10, 0xFFFFFF00u, true},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        if (c.wide)
            Put32(bad, c.at, c.value);
        else
            Put16(bad, c.at, static_cast<std::uint16_t>(c.value));
        EXPECT_THROW(ui::ReadBmp(bad), ui::BmpError) << c.what;
    }
}

TEST(Bmp, PropertyDataHasACountThenTheFile) {
    ui::Bitmap original = Pattern(2, 2, 4);
    // The depth is set first because the data is compared below with a file written at 8 bits.
    original.SetDepth(ui::PixelDepth::Bits8);
    Bytes data = original.WriteData();
    Bytes file = ui::WriteBmp(original, ui::PixelDepth::Bits8);
    ASSERT_EQ(data.size(), file.size() + 4);
    EXPECT_EQ(data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24),
              static_cast<int>(file.size()));
    EXPECT_TRUE(std::equal(file.begin(), file.end(), data.begin() + 4));

    ui::Bitmap back;
    back.ReadData(data);
    EXPECT_EQ(back, original);
    Bytes wrongCount = data;
    // Flipping the lowest bit puts the count off by one while the file behind it stays intact.
    wrongCount[0] ^= 1;
    EXPECT_THROW(back.ReadData(wrongCount), ui::BmpError);
    // back still holds the picture here, so this also shows that reading empty data clears an
    // earlier one.
    back.ReadData(ui::Bitmap().WriteData());
    EXPECT_TRUE(back.Empty());
}

TEST(Bitmap, CopiesAreDeep) {
    ui::Bitmap a(2, 2, 5);
    ui::Bitmap b = a;
    b.Set(0, 0, 9);
    EXPECT_EQ(a.At(0, 0), 5u);
    // Assignment must copy the pixels as construction does; otherwise the next Set would show
    // through in a.
    a = b;
    b.Set(1, 1, 7);
    EXPECT_EQ(a.At(1, 1), 5u);
}

TEST(IconFile, DamagedIconsAreRefused) {
    // A valid 2x2 icon: directory, entry, DIB with colour rows and mask rows.
    Bytes ico{0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 24, 0};
    Bytes dib(40, 0);
    Put32(dib, 0, 40);
    Put32(dib, 4, 2);
    // The height covers colour rows and mask rows together, so a 2x2 icon says 4.
    Put32(dib, 8, 4);
    Put16(dib, 12, 1);
    Put16(dib, 14, 24);
    // Bytes run blue, green, red: a red pixel, a green one, then two bytes to pad 6 up to 8.
    for (int row = 0; row < 2; ++row)
        dib.insert(dib.end(), {0, 0, 255, 0, 255, 0, 0, 0});
    dib.insert(dib.end(), {0x40, 0, 0, 0, 0x80, 0, 0, 0}); // bottom row: x=1; top row: x=0
    for (int i = 0; i < 4; ++i)
        ico.push_back(static_cast<std::uint8_t>(dib.size() >> (8 * i)));
    // The image starts after the 6-byte directory and one 16-byte entry.
    ico.insert(ico.end(), {22, 0, 0, 0});
    ico.insert(ico.end(), dib.begin(), dib.end());

    ui::Icon icon = ui::ReadIconFile(ico);
    ASSERT_EQ(icon.Width(), 2);
    EXPECT_EQ(icon.Image().At(0, 0), ui::MakePixel(255, 0, 0));
    EXPECT_EQ(icon.Image().At(1, 0), ui::MakePixel(0, 255, 0));
    EXPECT_TRUE(icon.Transparent(0, 0));
    EXPECT_FALSE(icon.Transparent(1, 0));
    EXPECT_TRUE(icon.Transparent(1, 1));

    for (std::size_t n = 0; n < ico.size(); ++n)
        EXPECT_THROW(ui::ReadIconFile(Bytes(ico.begin(), ico.begin() + n)), ui::BmpError) << n;
    Bytes badOffset = ico;
    // In 32 bits this offset plus the 64-byte image wraps round to 48, inside the file, so a check
    // on the plain sum would miss it.
    Put32(badOffset, 18, 0xFFFFFFF0u);
    EXPECT_THROW(ui::ReadIconFile(badOffset), ui::BmpError);
}

} // namespace
} // namespace test
