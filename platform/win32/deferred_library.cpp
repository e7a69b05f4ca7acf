/*
 * Loads the library on first lookup; a failed load is retried later.
 */
#include "win32/deferred_library.h"

namespace ui {

FARPROC DeferredLibrary::Address(const char* name) {
    if (!m_module) m_module = LoadLibraryW(m_name);
    return m_module ? GetProcAddress(m_module, name) : nullptr;
}

} // namespace ui
