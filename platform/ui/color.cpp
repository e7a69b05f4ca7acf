#include "ui/color.h"

#include "ui/backend/backend.h"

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
    return 0;
}

const std::vector<std::pair<std::string, std::int32_t>>& ColorIdents() {
    static const std::vector<std::pair<std::string, std::int32_t>> idents = [] {
        std::vector<std::pair<std::string, std::int32_t>> list;
        const std::pair<const char*, Color> named[] = {
            {"clBlack", colors::Black},
            {"clMaroon", colors::Maroon},
            {"clGreen", colors::Green},
            {"clOlive", colors::Olive},
            {"clNavy", colors::Navy},
            {"clPurple", Color::Rgb(128, 0, 128)},
            {"clTeal", Color::Rgb(0, 128, 128)},
            {"clGray", colors::Gray},
            {"clSilver", colors::Silver},
            {"clRed", colors::Red},
            {"clLime", colors::Lime},
            {"clYellow", colors::Yellow},
            {"clBlue", colors::Blue},
            {"clFuchsia", Color::Rgb(255, 0, 255)},
            {"clAqua", Color::Rgb(0, 255, 255)},
            {"clWhite", colors::White},
            {"clWindowText", Color::System(SystemColor::WindowText)},
            {"clBtnFace", Color::System(SystemColor::ButtonFace)},
            {"clBtnHighlight", Color::System(SystemColor::ButtonHighlight)},
            {"clBtnShadow", Color::System(SystemColor::ButtonShadow)},
            {"clHighlight", Color::System(SystemColor::Highlight)},
            {"clHighlightText", Color::System(SystemColor::HighlightText)},
            {"clInfoBk", Color::System(SystemColor::TooltipBackground)},
            {"clWindow", Color::System(SystemColor::Window)},
        };
        for (const auto& [name, color] : named)
            list.emplace_back(name, color.ToInt());
        return list;
    }();
    return idents;
}

Pixel Color::ToPixel() const {
    if (!m_system) return m_value;
    if (Backend* backend = InstalledBackend()) return backend->SystemColorPixel(SystemIndex());
    return DefaultSystemColor(SystemIndex());
}

std::int32_t Color::ToInt() const {
    if (m_system) return static_cast<std::int32_t>(0x80000000u | m_value);
    std::uint32_t r = (m_value >> 16) & 0xFF, g = (m_value >> 8) & 0xFF, b = m_value & 0xFF;
    return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}

Color Color::FromInt(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    if (v & 0x80000000u) {
        std::uint32_t index = v & 0xFF;
        if (index <= static_cast<std::uint32_t>(SystemColor::Window))
            return System(static_cast<SystemColor>(index));
        return colors::Black;
    }
    return Rgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

} // namespace ui
