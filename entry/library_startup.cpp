/*
 * Runs the slider module's start-up step and does nothing else.
 */
#include "library_startup.h"

#include "slider_module.h"

namespace entry {

void StartLibrary() {
    slider::StartSliderModule();
}

} // namespace entry
