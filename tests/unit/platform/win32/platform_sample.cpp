// A form with every kind of control, shown on the real backend for a few
// seconds (the first argument, in ms; default 4000) so that a screenshot
// can be taken of it (take_sample_screenshot.sh).
#include "sys/files.h"
#include "ui/application.h"
#include "ui/backend/window_system.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/custom_control.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo_box.h"
#include "ui/file_list_box.h"
#include "ui/form.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/timer.h"
#include "win32/win32_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A triangle glyph with its greyed twin, on a white key colour.
ui::Bitmap TriangleGlyph() {
    // Two 9 by 9 cells side by side: black on the left, grey on the right. What the loops leave
    // untouched stays white.
    ui::Bitmap glyph(18, 9, 0xFFFFFF);
    // Each row starts at column 2 of its cell and is widest in the middle: row 0 has 1 pixel, row
    // 4 has 5, row 8 has 1 again, which gives a triangle pointing right.
    for (int half = 0; half < 2; ++half)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x <= 4 - (y < 5 ? 4 - y : y - 4); ++x)
                glyph.Set(half * 9 + 2 + x, y, half ? 0x808080 : 0x000000);
    return glyph;
}

// The form is the owner of each control whatever its parent, so main deletes none of them. The
// position counts from the parent's corner, not from the form's.
template <class T> T* Add(ui::Form& form, ui::WinControl& parent, int x, int y, int w, int h) {
    auto* c = new T(&form);
    c->SetParent(&parent);
    c->SetBounds(x, y, w, h);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    unsigned showMs = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4000;
    // Declared before the inner block, so it outlives the form and the timers that work through
    // it.
    ui::Win32Environment env;
    const std::filesystem::path sampleFolder =
        std::filesystem::temp_directory_path() / "quavel_sample_files";
    // Succeeds as well when the folder is left over from an earlier run.
    std::filesystem::create_directories(sampleFolder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the file list reads the folder.
    for (const char* name : {"01 - Intro.mp3", "02 - Rain.wav", "player.exe", "readme.txt"})
        std::ofstream(sampleFolder / name) << "x";
    // Remembered because browsing with the folder controls may move the current folder; it is put
    // back before the sample folder is deleted.
    const std::string startFolder = sys::CurrentFolder();
    {
        // The block ends the life of the form and timers before the folders are cleaned up.
        ui::Form form(nullptr);
        form.SetBorderStyle(ui::FormBorderStyle::ToolWindow);
        form.SetCaption("Платформа: все элементы");
        form.SetBounds(40, 40, 620, 330);
        auto* menu = new ui::MainMenu(&form);
        auto* file = new ui::MenuItem(&form);
        file->SetCaption("&Файл");
        menu->Items().Add(*file);
        for (const char* caption : {"&Открыть плэйлист..", "-", "&Выход"}) {
            auto* item = new ui::MenuItem(&form);
            item->SetCaption(caption);
            file->Add(*item);
        }
        auto* help = new ui::MenuItem(&form);
        help->SetCaption("&Справка");
        menu->Items().Add(*help);
        form.SetMenu(menu);
        // Set after the border style and the menu, since both take room from the outer bounds. The
        // controls below are laid out for a client area of 620 by 300.
        form.SetClientWidth(620);
        form.SetClientHeight(300);

        auto* top = Add<ui::Bevel>(form, form, 0, 0, 620, 2);
        top->SetShape(ui::BevelShape::TopLine);
        auto* panel = Add<ui::Panel>(form, form, 8, 8, 209, 107);
        panel->SetBevelInner(ui::BevelCut::Raised);
        panel->SetColor(ui::colors::Silver);
        // Nested in the panel: (8, 8) here is (16, 16) on the form.
        auto* display = Add<ui::Panel>(form, *panel, 8, 8, 193, 53);
        display->SetColor(ui::colors::Black);
        display->SetBevelOuter(ui::BevelCut::Lowered);
        display->SetBevelInner(ui::BevelCut::Lowered);
        auto* state = Add<ui::Label>(form, *display, 8, 6, 10, 10);
        ui::Font small{"Small Fonts", 9, ui::FontCharset::Russian, 0, ui::colors::Lime};
        state->SetFont(small);
        state->SetCaption("Len 3:25   44 KHz   128 KBit/s");
        auto* picture = Add<ui::Picture>(form, *display, 10, 24, 31, 17);
        // A ring with open corners: the top and bottom lines cover columns 2 to 10, the sides are
        // columns 1 and 11 on rows 1 to 5.
        ui::Bitmap ring(13, 7, 0x000000);
        for (int x = 2; x < 11; ++x) {
            ring.Set(x, 0, 0xFFFF00);
            ring.Set(x, 6, 0xFFFF00);
        }
        for (int y = 1; y < 6; ++y) {
            ring.Set(1, y, 0xFFFF00);
            ring.Set(11, y, 0xFFFF00);
        }
        picture->SetPicture(ring);
        auto* track = Add<ui::Label>(form, *display, 50, 30, 10, 10);
        track->SetFont({"MS Sans Serif", 13, ui::FontCharset::Default, 0, ui::colors::Lime});
        track->SetCaption("NO FILE");
        const char* hints[] = {"Поехали", "Стоп", "Временный стоп"};
        // The buttons stand edge to edge at x 8, 29 and 50. The first is the only raised one and
        // the second is disabled, so the screenshot shows these states side by side.
        for (int i = 0; i < 3; ++i) {
            auto* b = Add<ui::GlyphButton>(form, *panel, 8 + 21 * i, 72, 21, 12);
            b->SetGlyph(TriangleGlyph());
            // Splits the 18 pixel wide bitmap into the two 9 pixel cells that TriangleGlyph draws.
            b->SetNumGlyphs(2);
            b->SetFlat(i != 0);
            b->SetEnabled(i != 1);
            b->SetHint(hints[i]);
            b->SetShowHint(true);
        }
        auto* toggle = Add<ui::GlyphButton>(form, *panel, 141, 72, 12, 12);
        // A group index with all-up allowed makes this a switch that can be down or up by itself;
        // it is shown down.
        toggle->SetGroupIndex(1);
        toggle->SetAllowAllUp(true);
        toggle->SetDown(true);
        auto* shadow = Add<ui::ShadowLabel>(form, *panel, 8, 88, 129, 13);
        // Keeps the width of 129, without which centring the caption would have no visible effect.
        shadow->SetAutoSize(false);
        shadow->SetAlignment(ui::TextAlignment::Center);
        shadow->SetCaption("Quavel      Korvel-soft");

        auto* listLabel = Add<ui::Label>(form, form, 228, 8, 10, 10);
        listLabel->SetCaption("&Плэйлист:");
        auto* list = Add<ui::ListBox>(form, form, 228, 24, 137, 132);
        list->SetColor(ui::Color::System(ui::SystemColor::TooltipBackground));
        list->SetItemHeight(16);
        list->SetMultiSelect(true);
        list->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
        list->SetItems({"01 - Intro.mp3", "02 - Песня.mp3", "03 - Rain.mp2", "04 - Wind.wav",
                        "05 - Stars.mp3"});
        // Needs the items above, since rows 1 and 2 must exist to be selected.
        list->SetSelected(1, true);
        list->SetSelected(2, true);
        listLabel->SetFocusControl(list);
        // Captures the list pointer by value; the list belongs to the form, so it is there
        // whenever a row is drawn.
        list->OnDrawItem = [list](ui::Component&, int index, ui::Rect rect, ui::OwnerDrawState) {
            ui::Canvas& canvas = list->Canvas();
            canvas.FillRect(rect);
            // The brush that came with the row is kept, because the note symbol is filled in the
            // font's colour. It has to be back before TextOut, which fills behind the letters with
            // the current brush.
            ui::Brush row = canvas.CurrentBrush();
            canvas.SetBrush({canvas.CurrentFont().color, ui::BrushStyle::Solid});
            // The head of a note, 4 by 4 pixels. The stem in the next line covers rows 2 to 9 at
            // the head's right edge, so the two touch. Text starts at 20, clear of both.
            canvas.FillRect(ui::Rect::FromSize(rect.left + 4, rect.top + 9, 4, 4));
            canvas.FillRect(ui::Rect::FromSize(rect.left + 7, rect.top + 2, 1, 8));
            canvas.SetBrush(row);
            canvas.TextOut(rect.left + 20, rect.top, list->Item(index));
        };
        auto* files = Add<ui::FileListBox>(form, form, 372, 24, 120, 132);
        files->SetColor(ui::Color::System(ui::SystemColor::TooltipBackground));
        files->SetItemHeight(16);
        files->SetShowGlyphs(true);
        files->SetMask("*.*");
        auto* folders = Add<ui::DirectoryListBox>(form, form, 498, 24, 114, 94);
        folders->SetColor(ui::Color::Rgb(0, 255, 255));
        folders->SetItemHeight(15);
        // Linked before SetDirectory, so that the file list follows the change to the sample
        // folder.
        folders->SetFileList(files);
        // A folder with a file of each type, so that every file picture shows.
        folders->SetDirectory(sampleFolder.string());
        files->SetMultiSelect(true);
        // Comes after the folder change, as the selection has to apply to the files now listed.
        files->SetSelected(1, true);
        auto* drives = Add<ui::DriveComboBox>(form, form, 498, 132, 114, 19);
        drives->SetColor(ui::Color::Rgb(0, 255, 255));
        drives->SetDirList(folders);

        auto* combo = Add<ui::ComboBox>(form, form, 8, 124, 209, 21);
        combo->SetItems({"C:\\Music\\a.mp3", "C:\\Music\\b.mp3"});
        combo->SetItemIndex(0);
        auto* custom = Add<ui::CustomControl>(form, form, 8, 154, 209, 40);
        custom->SetColor(ui::colors::White);
        custom->OnPaint = [](ui::Component& sender, ui::Canvas& canvas) {
            // The cast holds because this handler is assigned to the custom control only.
            auto& c = static_cast<ui::CustomControl&>(sender);
            canvas.SetBrush({ui::colors::Olive, ui::BrushStyle::Solid});
            // Drawn like a slider: a bar with 6 pixels free at each end, 197 wide for a width of
            // 209, then a handle over it, and the focus rectangle last so that nothing covers it.
            canvas.FillRect(ui::Rect::FromSize(6, 16, c.Width() - 12, 6));
            canvas.SetBrush({ui::colors::Navy, ui::BrushStyle::Solid});
            canvas.FillRect(ui::Rect::FromSize(70, 8, 10, 22));
            canvas.DrawFocusRect({2, 2, c.Width() - 2, c.Height() - 2});
        };
        auto* info = Add<ui::Label>(form, form, 228, 164, 317, 13);
        info->SetAutoSize(false);
        info->SetCaption("Данные");
        auto* bevel = Add<ui::Bevel>(form, form, 228, 182, 384, 2);
        bevel->SetShape(ui::BevelShape::TopLine);
        auto* ok = Add<ui::Button>(form, form, 460, 260, 70, 25);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        auto* cancel = Add<ui::Button>(form, form, 540, 260, 70, 25);
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);

        form.Show();
        // Asked after Show, when the window has its place on the screen. The point (29, 96) lies
        // under the first button, which covers x 16 to 36 and y 80 to 91 on the form.
        ui::Point hintAt = form.ClientToScreen({8 + 21, 8 + 72 + 16});
        ui::Timer hint(nullptr);
        hint.SetInterval(300);
        // Shows the hint without a pointer resting on the button, then switches its own timer off
        // so that it happens once.
        hint.OnTimer = [&](ui::Component&) {
            env.Backend().Windows().ShowHint("Поехали", hintAt);
            hint.SetEnabled(false);
        };
        bool done = false;
        ui::Timer stop(nullptr);
        stop.SetInterval(showMs);
        // Only sets the flag; the modal loop below asks for it and returns, after which the block
        // unwinds normally.
        stop.OnTimer = [&](ui::Component&) { done = true; };
        ui::Application::Instance().RunModalLoop([&] { return done; });
        env.Backend().Windows().ShowHint("", {});
    }
    // Must come before the removal: Windows does not delete a folder that is a process's current
    // one.
    sys::SetCurrentFolder(startFolder);
    std::error_code ec;
    // The error code overload does not throw, so a file still held open leaves the folder behind
    // without failing the run.
    std::filesystem::remove_all(sampleFolder, ec);
    return 0;
}
