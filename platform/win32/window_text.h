#pragma once

#include "win32/windows_header.h"

#include <string>

namespace ui {

// A window's text (caption, an edit field's contents) as UTF-8.
std::string WindowText(HWND window);

} // namespace ui
