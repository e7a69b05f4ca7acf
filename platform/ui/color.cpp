#include "ui/color.h"

#include "ui/backend.h"

namespace ui {

Pixel DefaultSystemColor(SystemColor which) {
    switch (which) {
    case SystemColor::WindowText: return MakePixel(0, 0, 0);
    case SystemColor::ButtonFace: return MakePixel(192, 192, 192);
    case SystemColor::ButtonHighlight: return MakePixel(255, 255, 255);
    case SystemColor::ButtonShadow: return MakePixel(128, 128, 128);
    case SystemColor::Highlight: return MakePixel(0, 0, 128);
    case SystemColor::HighlightText: return MakePixel(255, 255, 255);
    case SystemColor::TooltipBackground: return MakePixel(255, 255, 225);
    case SystemColor::Window: return MakePixel(255, 255, 255);
    }
    return 0;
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
