#pragma once

#include "ui/backend/backend.h"

#include <cstddef>
#include <cstdint>

namespace ui {

// One entry of a resource table compiled into the program (the headless
// backend's stand-in for the module's resource section).
struct EmbeddedResource {
    ResourceKind kind;
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};

} // namespace ui
