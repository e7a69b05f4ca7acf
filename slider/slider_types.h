#pragma once

#include <cstdint>
#include <initializer_list>

// The way a slider runs: along x (the minimum on the left) or along y (the
// minimum at the bottom).
enum class TSliderOrientation : std::uint8_t { soHorizontal, soVertical };

// soShowFocus: a focus rectangle while the slider has the keyboard focus;
// soShowPoints: ticks (or OnDrawPoints); soSmooth: no snapping to the
// Increment grid.
enum class TSliderOption : std::uint8_t { soShowFocus, soShowPoints, soSmooth };

// A set of TSliderOption, element i in bit i.
class TSliderOptions {
public:
    constexpr TSliderOptions() = default;
    constexpr TSliderOptions(std::initializer_list<TSliderOption> options) {
        for (TSliderOption o : options)
            m_bits |= Bit(o);
    }
    static constexpr TSliderOptions FromBits(unsigned bits) {
        TSliderOptions s;
        s.m_bits = static_cast<std::uint8_t>(bits & 7u);
        return s;
    }
    constexpr bool Has(TSliderOption o) const { return (m_bits & Bit(o)) != 0; }
    constexpr std::uint8_t Bits() const { return m_bits; }
    constexpr bool operator==(const TSliderOptions&) const = default;

private:
    static constexpr std::uint8_t Bit(TSliderOption o) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(o));
    }
    std::uint8_t m_bits = 0;
};

// How many states a thumb image holds side by side (1 or 2).
using TNumThumbStates = std::uint8_t;

// One step of the value: to an end, or one Increment toward the maximum
// (skUp) or the minimum (skDown).
enum class TSliderStep : std::uint8_t { skNone, skToMin, skToMax, skUp, skDown };
