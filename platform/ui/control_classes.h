#pragma once

namespace ui {

// Makes the platform's control classes known to the form reader (safe to
// call more than once); forms call it before reading their design.
void RegisterControlClasses();

} // namespace ui
