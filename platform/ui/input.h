#pragma once

#include <cstdint>

namespace ui {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// Modifier keys and held buttons at the time of an input event.
enum class ShiftKey : std::uint8_t {
    Shift = 1,
    Alt = 2,
    Ctrl = 4,
    Left = 8,
    Right = 16,
    Middle = 32,
    Double = 64, // the press is the second of a double click
};

class ShiftState {
public:
    constexpr ShiftState() = default;
    constexpr ShiftState(ShiftKey key) : m_bits(static_cast<std::uint8_t>(key)) {}
    constexpr bool Has(ShiftKey key) const {
        return (m_bits & static_cast<std::uint8_t>(key)) != 0;
    }
    constexpr ShiftState operator|(ShiftState other) const {
        return FromBits(m_bits | other.m_bits);
    }
    constexpr ShiftState Without(ShiftKey key) const {
        return FromBits(m_bits & ~static_cast<std::uint8_t>(key));
    }
    constexpr std::uint8_t Bits() const { return m_bits; }
    static constexpr ShiftState FromBits(unsigned bits) {
        ShiftState s;
        s.m_bits = static_cast<std::uint8_t>(bits);
        return s;
    }
    // Only Shift, Ctrl and Alt.
    constexpr ShiftState Modifiers() const { return FromBits(m_bits & 7u); }
    constexpr bool operator==(const ShiftState&) const = default;

private:
    std::uint8_t m_bits = 0;
};

constexpr ShiftState operator|(ShiftKey a, ShiftKey b) {
    return ShiftState(a) | ShiftState(b);
}

// Virtual-key codes as keyboard events carry them.
namespace keys {
inline constexpr std::uint16_t Back = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Shift = 16;
inline constexpr std::uint16_t Control = 17;
inline constexpr std::uint16_t Menu = 18;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Space = 32;
inline constexpr std::uint16_t Prior = 33;
inline constexpr std::uint16_t Next = 34;
inline constexpr std::uint16_t End = 35;
inline constexpr std::uint16_t Home = 36;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Delete = 46;
} // namespace keys

// The keys a control asks the dialog manager to leave to it.
enum class DialogCode : std::uint8_t { None = 0, Arrows = 1, Tab = 2, AllKeys = 4, Chars = 8 };

// Where the pointer is relative to a drag target.
enum class DragState { Enter, Leave, Move };

enum class DragMode { Manual, Automatic };

// When a drag that a control begins becomes active: at once, or once the
// pointer has moved the threshold's distance from where it started.
enum class DragStart { Immediate, AfterThreshold };

} // namespace ui
