#include "library_startup.h"

#if QUAVEL_HAS_SLIDER
#include "slider_module.h"
#endif

namespace entry {

void StartLibrary() {
#if QUAVEL_HAS_SLIDER
    slider::StartSliderModule();
#endif
}

} // namespace entry
