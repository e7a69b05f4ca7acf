/*
 * Screens out an empty path, an empty name or a module of 0, then passes each loader call to the
 * installed services.
 */
#include "sys/library.h"

namespace sys {

ModuleHandle LoadLibrary(const std::string& ansiPath) {
    if (ansiPath.empty()) return 0;
    return CurrentServices().LoadModule(ansiPath);
}

void* LibraryEntry(ModuleHandle module, const std::string& name) {
    if (module == 0 || name.empty()) return nullptr;
    return CurrentServices().ModuleEntry(module, name);
}

bool FreeLibrary(ModuleHandle module) {
    if (module == 0) return false;
    return CurrentServices().FreeModule(module);
}

} // namespace sys
