#pragma once

#include <cstdint>

// The byte values of the form stream layout described in form_stream.h.
namespace ui::tag {

inline constexpr std::uint8_t kSignature[4] = {'Q', 'F', 'S', '1'};
inline constexpr std::uint8_t kRecord = 0x52;
inline constexpr std::uint8_t kInteger = 0x01;
inline constexpr std::uint8_t kFalse = 0x02;
inline constexpr std::uint8_t kTrue = 0x03;
inline constexpr std::uint8_t kEnumeration = 0x04;
inline constexpr std::uint8_t kSet = 0x05;
inline constexpr std::uint8_t kString = 0x06;
inline constexpr std::uint8_t kBinary = 0x07;
inline constexpr std::uint8_t kEvent = 0x08;

} // namespace ui::tag
