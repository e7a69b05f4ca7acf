#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The messages of the decoder library's error codes 0 to 5. Code 0 also
// serves for any operation while no library is loaded, code 2 for an
// operation in the wrong state.
extern const std::array<std::string_view, 6> DecoderErrorMessages;

namespace player {

// The message for a library code: the table's for 0 to 5, otherwise a text
// that names the code.
std::string DecoderErrorMessage(std::int32_t code);

// Codes the component itself raises with.
inline constexpr std::uint8_t kCodeNotLoaded = 0;
inline constexpr std::uint8_t kCodeWrongMode = 2;
inline constexpr std::uint8_t kCodeNoStreamName = 254;

} // namespace player
