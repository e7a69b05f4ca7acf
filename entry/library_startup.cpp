#include "library_startup.h"

namespace entry {

void StartLibrary() {}

} // namespace entry
