#pragma once

#include "ui/icon.h"

#include "win32/windows_header.h"

namespace ui {

// An HICON (icon) or HCURSOR (cursor, with the picture's hot spot) made
// from a picture: its colours and a mask of its transparent pixels. The
// caller destroys it; nullptr when it cannot be made.
enum class IconKind { Icon, Cursor };
HICON MakeIconHandle(const Icon& picture, IconKind kind);

} // namespace ui
