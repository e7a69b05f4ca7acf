#pragma once

#include "sys/services.h"

#include <string>

namespace sys {

// The dynamic library loader. The path is in the system's ANSI code page, as
// the outside libraries expect; the loader's own error boxes are off.
// LoadLibrary answers 0 when the library cannot be loaded; LibraryEntry
// answers nullptr for an unknown entry or a module of 0.
ModuleHandle LoadLibrary(const std::string& ansiPath);
void* LibraryEntry(ModuleHandle module, const std::string& name);
bool FreeLibrary(ModuleHandle module);

} // namespace sys
