/*
 * Converts colours between names, "#RRGGBB" text, stored integers and pixels. Names map to stored
 * integers in one table, which both ColorIdents and ColorFromText use. A system colour keeps its
 * index through these conversions and becomes a real pixel in ToPixel, so it follows the installed
 * backend. Pixels hold red in the high byte and stored integers hold it in the low byte, so ToInt
 * and FromInt swap the two.
 */
#include "ui/color.h"

#include "ui/backend/backend.h"
#include "ui/identifiers.h"

namespace ui {

Pixel DefaultSystemColor(SystemColor which) {
    switch (which) {
    case SystemColor::WindowText:
        return MakePixel(0, 0, 0);
    case SystemColor::ButtonFace:
        return MakePixel(192, 192, 192);
    case SystemColor::ButtonHighlight:
        return MakePixel(255, 255, 255);
    case SystemColor::ButtonShadow:
        return MakePixel(128, 128, 128);
    case SystemColor::Highlight:
        return MakePixel(0, 0, 128);
    case SystemColor::HighlightText:
        return MakePixel(255, 255, 255);
    case SystemColor::TooltipBackground:
        return MakePixel(255, 255, 225);
    case SystemColor::Window:
        return MakePixel(255, 255, 255);
    }
    // Reached for a value outside the enumeration, which gives black.
    return 0;
}

const std::vector<std::pair<std::string, std::int32_t>>& ColorIdents() {
    // The lambda runs once, on first use; later calls return the same list.
    static const std::vector<std::pair<std::string, std::int32_t>> idents = [] {
        std::vector<std::pair<std::string, std::int32_t>> list;
        const std::pair<const char*, Color> named[] = {
            {"Black", colors::Black},
            {"Maroon", colors::Maroon},
            {"Green", colors::Green},
            {"Olive", colors::Olive},
            {"Navy", colors::Navy},
            {"Purple", colors::Purple},
            {"Teal", colors::Teal},
            {"Gray", colors::Gray},
            {"Silver", colors::Silver},
            {"Red", colors::Red},
            {"Lime", colors::Lime},
            {"Yellow", colors::Yellow},
            {"Blue", colors::Blue},
            {"Fuchsia", colors::Fuchsia},
            {"Aqua", colors::Aqua},
            {"White", colors::White},
            {"WindowText", Color::System(SystemColor::WindowText)},
            {"ButtonFace", Color::System(SystemColor::ButtonFace)},
            {"ButtonHighlight", Color::System(SystemColor::ButtonHighlight)},
            {"ButtonShadow", Color::System(SystemColor::ButtonShadow)},
            {"Highlight", Color::System(SystemColor::Highlight)},
            {"HighlightText", Color::System(SystemColor::HighlightText)},
            {"TooltipBackground", Color::System(SystemColor::TooltipBackground)},
            {"Window", Color::System(SystemColor::Window)},
        };
        for (const auto& [name, color] : named)
            list.emplace_back(name, color.ToInt());
        return list;
    }();
    return idents;
}

std::optional<Color> ColorFromText(const std::string& text) {
    // Names are tried first, and going through FromInt keeps "ButtonFace" a system colour instead
    // of fixing its present RGB value.
    for (const auto& [name, value] : ColorIdents())
        if (SameText(name, text)) return Color::FromInt(value);
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        // Each digit shifts in four bits, and six digits fill 24: "#FF8000" gives 0xFF8000. That
        // is already pixel order, so no swap is needed here.
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
    }
    return Color::FromPixel(rgb);
}

Pixel Color::ToPixel() const {
    if (!m_system) return m_value;
    // Asked on each call and not cached, so a backend installed later takes effect.
    if (Backend* backend = InstalledBackend()) return backend->SystemColorPixel(SystemIndex());
    return DefaultSystemColor(SystemIndex());
}

std::int32_t Color::ToInt() const {
    // The top bit marks a system colour, so the result is negative: ButtonFace, index 1, becomes
    // 0x80000001.
    if (m_system) return static_cast<std::int32_t>(0x80000000u | m_value);
    std::uint32_t r = (m_value >> 16) & 0xFF, g = (m_value >> 8) & 0xFF, b = m_value & 0xFF;
    // Red and blue change places: Maroon, pixel 0x800000, is stored as 0x000080.
    return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}

Color Color::FromInt(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    if (v & 0x80000000u) {
        std::uint32_t index = v & 0xFF;
        // Window must stay the last enumerator for this bound to hold. 0x80000005 gives
        // HighlightText, while index 8 or above falls back to black.
        if (index <= static_cast<std::uint32_t>(SystemColor::Window))
            return System(static_cast<SystemColor>(index));
        return colors::Black;
    }
    return Rgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace ui
