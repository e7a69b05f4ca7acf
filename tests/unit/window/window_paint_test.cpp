// The player window as it paints on the headless backend (texts are
// recorded there, not drawn): the display, its pictures and the glyphs.
#include "window_fixture.h"

#include "slider/slider.h"
#include "ui/bmp_codec.h"
#include "ui/glyph_button.h"
#include "ui/panel.h"
#include "ui/picture.h"

#include <fstream>

namespace test {
namespace {

ui::Pixel Rgb(int r, int g, int b) {
    return ui::MakePixel(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(b));
}

class PaintTest : public WindowTest {
protected:
    const ui::Bitmap& Render() {
        const ui::Bitmap& shot = env.Backend().Windows().Render(*form);
        // Kept for a look: the window as the headless backend paints it.
        const std::vector<std::uint8_t> bmp = ui::WriteBmp(shot, ui::PixelDepth::Bits24);
        std::ofstream(root + "/formm.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()),
                   static_cast<std::streamsize>(bmp.size()));
        return shot;
    }
    // A point of a control in the form's client coordinates.
    ui::Point InForm(const ui::Control& c, int x, int y) {
        return form->ScreenToClient(c.ClientToScreen({x, y}));
    }
    ui::Pixel PixelOf(const ui::Bitmap& shot, const ui::Control& c, int x, int y) {
        ui::Point p = InForm(c, x, y);
        return shot.At(p.x, p.y);
    }
    int Count(const ui::Bitmap& shot, const ui::Control& c, ui::Pixel colour) {
        int n = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                n += PixelOf(shot, c, x, y) == colour;
        return n;
    }
};

TEST_F(PaintTest, DisplayAndPictures) {
    Show();
    const ui::Bitmap& shot = Render();
    EXPECT_EQ(shot.Width(), 209);
    EXPECT_EQ(shot.Height(), 107);
    EXPECT_EQ(PixelOf(shot, *form->Panel2, 100, 45), Rgb(0, 0, 0));
    EXPECT_EQ(PixelOf(shot, *form->Panel1, 104, 5), Rgb(192, 192, 192));
    // The single ring of Image2, and no red ring.
    EXPECT_GT(Count(shot, *form->Image2, Rgb(255, 255, 0)), 10);
    EXPECT_EQ(Count(shot, *form->Image2, Rgb(255, 0, 0)), 0);
    // The disabled transport buttons show their greyed images, the enabled
    // Open button its black one.
    EXPECT_GT(Count(shot, *form->PlayBtn, Rgb(128, 128, 128)), 5);
    EXPECT_EQ(Count(shot, *form->PlayBtn, Rgb(0, 0, 0)), 0);
    EXPECT_GT(Count(shot, *form->OpenBtn, Rgb(0, 0, 0)), 10);
    EXPECT_GT(Count(shot, *form->SpeedButton5, Rgb(0, 128, 0)), 50);
}

TEST_F(PaintTest, PlayingShowsTheTriangleAndTheStereoRings) {
    Put("music\\SONG.MP3");
    Track(200000, 44100, 128000, 1);
    env.Backend().Windows().ScriptFileDialogAnswer(ui::FileDialogAnswer{"c:\\music\\song.mp3"});
    Show();
    form->OpenBtnClick(*form);
    form->PlayBtnClick(*form);
    const ui::Bitmap& shot = Render();
    EXPECT_GT(Count(shot, *form->Image1, Rgb(0, 255, 0)), 40);
    EXPECT_GT(Count(shot, *form->Image4, Rgb(255, 0, 0)), 10);
    EXPECT_GT(Count(shot, *form->PlayBtn, Rgb(128, 128, 128)), 5);
    EXPECT_GT(Count(shot, *form->StopBtn, Rgb(0, 0, 0)), 10);
}

} // namespace
} // namespace test
