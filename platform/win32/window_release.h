#pragma once

namespace ui {

// Destroys a window of the platform's. A window of another thread (the
// library unloaded from a thread that is not its UI thread) cannot be
// destroyed from here: it is handed the system's own window procedure, which
// outlives this module, and closes on its own thread.
void ReleaseWindow(void* window);

} // namespace ui
