#pragma once

#include "ui/color.h"

#include <cstdint>
#include <string>

namespace ui {

enum class FontCharset : std::uint8_t { Ansi = 0, Default = 1, Russian = 204 };

enum class FontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// A font as the controls describe it: face name, character height in
// pixels, character set, style bits (FontStyle values or'ed) and colour.
struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;
    FontCharset charset = FontCharset::Default;
    std::uint8_t style = 0;
    Color color = Color::System(SystemColor::WindowText);

    bool Has(FontStyle s) const { return (style & static_cast<std::uint8_t>(s)) != 0; }
    bool operator==(const Font&) const = default;
};

} // namespace ui
