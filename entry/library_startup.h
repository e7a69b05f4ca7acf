#pragma once

namespace entry {

// The library's own start-up, once the platform is installed and before any
// window exists: the slider's hand cursor enters the screen's cursor table.
void StartLibrary();

} // namespace entry
