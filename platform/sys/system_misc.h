#pragma once

#include <cstdint>

namespace sys {

// The default system beep.
void Beep();
// Local time of day in milliseconds since midnight.
std::uint32_t TimeOfDayMs();

} // namespace sys
