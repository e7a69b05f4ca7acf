/*
 * Forwards the beep and the clock reading to the installed services.
 */
#include "sys/system_misc.h"

#include "sys/services.h"

namespace sys {

void Beep() {
    CurrentServices().Beep();
}
std::uint32_t TimeOfDayMs() {
    return CurrentServices().TimeOfDayMs();
}

} // namespace sys
