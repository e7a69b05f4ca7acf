#pragma once

#include "win32/windows_header.h"

namespace ui {

// The module that holds the platform's code: the DLL it is linked into, or
// the program. Window classes are registered for it.
HMODULE ThisModule();

} // namespace ui
