/*
 * Maps the model's font onto a single CreateFontW call.
 */
#include "win32/gdi_font.h"

#include "win32/wide_text.h"

namespace ui {

HFONT MakeGdiFont(const Font& font) {
    // The height is negated so that GDI matches it against character height: 16 goes in as -16 and
    // excludes internal leading.
    return CreateFontW(-font.height, 0, 0, 0, font.Has(FontStyle::Bold) ? FW_BOLD : FW_NORMAL,
                       font.Has(FontStyle::Italic), font.Has(FontStyle::Underline),
                       font.Has(FontStyle::StrikeOut), static_cast<BYTE>(font.charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       sys::Widen(font.name).c_str());
}

} // namespace ui
