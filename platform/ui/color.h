#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// The system colours the windows use; their values come from the backend.
enum class SystemColor : std::uint8_t {
    WindowText,
    ButtonFace,
    ButtonHighlight,
    ButtonShadow,
    Highlight,
    HighlightText,
    TooltipBackground,
    Window,
};

// A pixel value: 0x00RRGGBB, the layout of a 32-bit Windows DIB in memory.
using Pixel = std::uint32_t;

constexpr Pixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | b;
}

// A colour: either an RGB value or one of the system colours.
class Color {
public:
    constexpr Color() = default;
    static constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Color(false, MakePixel(r, g, b));
    }
    static constexpr Color FromPixel(Pixel pixel) { return Color(false, pixel & 0xFFFFFFu); }
    static constexpr Color System(SystemColor which) {
        return Color(true, static_cast<std::uint32_t>(which));
    }

    constexpr bool IsSystem() const { return m_system; }
    constexpr SystemColor SystemIndex() const { return static_cast<SystemColor>(m_value); }
    // The RGB value, with a system colour resolved through the backend (or
    // the classic defaults when no backend is installed).
    Pixel ToPixel() const;

    // The stored integer form: RGB as 0x00BBGGRR, a system colour as
    // 0x80000000 plus its index, as window designs write them.
    std::int32_t ToInt() const;
    static Color FromInt(std::int32_t value);

    constexpr bool operator==(const Color&) const = default;

private:
    constexpr Color(bool system, std::uint32_t value) : m_system(system), m_value(value) {}
    bool m_system = false;
    std::uint32_t m_value = 0;
};

// The classic value of a system colour.
Pixel DefaultSystemColor(SystemColor which);

// The colour names that window designs use: the names of ui::colors and of
// ui::SystemColor ("Black", "Olive", "ButtonFace", "TooltipBackground" ...),
// with their stored integer form, for a colour property's identifiers.
const std::vector<std::pair<std::string, std::int32_t>>& ColorIdents();

// A colour from its text in a design: one of the names above (letter case
// ignored) or "#RRGGBB". Nothing for any other text.
std::optional<Color> ColorFromText(const std::string& text);

namespace colors {
inline constexpr Color Black = Color::Rgb(0, 0, 0);
inline constexpr Color White = Color::Rgb(255, 255, 255);
inline constexpr Color Silver = Color::Rgb(192, 192, 192);
inline constexpr Color Gray = Color::Rgb(128, 128, 128);
inline constexpr Color Olive = Color::Rgb(128, 128, 0);
inline constexpr Color Lime = Color::Rgb(0, 255, 0);
inline constexpr Color Yellow = Color::Rgb(255, 255, 0);
inline constexpr Color Red = Color::Rgb(255, 0, 0);
inline constexpr Color Green = Color::Rgb(0, 128, 0);
inline constexpr Color Blue = Color::Rgb(0, 0, 255);
inline constexpr Color Navy = Color::Rgb(0, 0, 128);
inline constexpr Color Maroon = Color::Rgb(128, 0, 0);
inline constexpr Color Purple = Color::Rgb(128, 0, 128);
inline constexpr Color Teal = Color::Rgb(0, 128, 128);
inline constexpr Color Fuchsia = Color::Rgb(255, 0, 255);
inline constexpr Color Aqua = Color::Rgb(0, 255, 255);
} // namespace colors

} // namespace ui
