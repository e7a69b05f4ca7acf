// libFuzzer target: the BMP, DIB and icon readers on hostile input. Each
// must either read or raise BmpError; a bitmap that reads must write back
// at its own depth and read again to the same pixels.
#include "ui/bitmap.h"
#include "ui/bmp_codec.h"
#include "ui/icon.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    try {
        ui::Bitmap b = ui::ReadBmp(input);
        ui::Bitmap back = ui::ReadBmp(ui::WriteBmp(b, b.Depth()));
        if (!(back == b)) std::abort();
    } catch (const ui::BmpError&) {
    }
    try {
        ui::ReadDib(input);
    } catch (const ui::BmpError&) {
    }
    try {
        ui::ReadIconFile(input);
    } catch (const ui::BmpError&) {
    }
    try {
        ui::Bitmap b;
        b.ReadData(input);
    } catch (const ui::BmpError&) {
    }
    return 0;
}
