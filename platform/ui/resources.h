#pragma once

#include "ui/bitmap.h"
#include "ui/icon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Component;

// The module's named resources, through the installed backend. A missing
// or unreadable resource is nullopt; nothing is raised.
std::optional<Bitmap> LoadBitmapResource(const std::string& name);
std::optional<Icon> LoadIconResource(const std::string& name);
std::optional<Cursor> LoadCursorResource(const std::string& name);
std::optional<std::vector<std::uint8_t>> LoadFormResource(const std::string& name);

// Reads the form design stored under the root's class name (in capitals)
// into the root; false when there is none. Stream errors are raised as
// FormStreamError naming the design, the component and the property.
bool ReadFormResource(Component& root);

} // namespace ui
