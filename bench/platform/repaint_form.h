/*
 * Builds a fixed control tree on a form that the caller supplies and later shows, and hands back
 * the controls that a benchmark invalidates and updates one by one. The glyph buttons and labels
 * are not handed back; they are reached only through the panel that is their parent.
 */
#pragma once
// The 500 x 200 form that the repaint benchmarks paint on each backend: a
// client-aligned panel with labels, glyph buttons, a list box, a combo box
// and a button.
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/glyph_button.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"

#include <string>

// Callers may unpack this by position with a structured binding, so the order of the fields
// matters. The pointers do not own the controls.
struct RepaintFormParts {
    ui::Panel* panel;
    ui::ListBox* list;
    ui::ComboBox* combo;
    ui::Button* button;
};

inline RepaintFormParts BuildRepaintForm(ui::Form& form) {
    form.SetBorderStyle(ui::FormBorderStyle::None);
    form.SetBounds(0, 0, 500, 200);
    RepaintFormParts built{};
    built.panel = new ui::Panel(&form);
    built.panel->SetParent(&form);
    built.panel->SetAlign(ui::Align::Client);
    built.panel->SetBevelInner(ui::BevelCut::Lowered);
    for (int i = 0; i < 8; ++i) {
        auto* b = new ui::GlyphButton(&form);
        b->SetParent(built.panel);
        // A step of 22 leaves one pixel between buttons; the last spans x = 162 to 183.
        b->SetBounds(8 + 22 * i, 160, 21, 12);
        b->SetGlyph(ui::Bitmap(18, 8, 0xFFFFFF));
        b->SetNumGlyphs(2);
        auto* l = new ui::Label(&form);
        l->SetParent(built.panel);
        l->SetBounds(8 + 60 * i, 8, 50, 13);
        l->SetCaption("Label " + std::to_string(i));
    }
    built.list = new ui::ListBox(&form);
    built.list->SetParent(built.panel);
    built.list->SetBounds(200, 30, 137, 120);
    // Fifty rows cannot fit in 120 pixels, so part of the list stays out of view.
    for (int i = 0; i < 50; ++i)
        built.list->AddItem("Row " + std::to_string(i));
    built.combo = new ui::ComboBox(&form);
    built.combo->SetParent(built.panel);
    built.combo->SetBounds(350, 30, 140, 21);
    built.button = new ui::Button(&form);
    built.button->SetParent(built.panel);
    built.button->SetBounds(350, 160, 75, 25);
    return built;
}
