#pragma once

#include "win32/windows_header.h"

namespace ui {

// A system library that only some actions need (the common dialogs, the
// tooltip control), loaded when one of them first runs rather than with the
// platform, so that the first showing of a window does not wait for it.
// Once loaded it stays for the life of the process: it may not be freed
// from inside a library's unload, where the platform ends.
class DeferredLibrary {
public:
    explicit DeferredLibrary(const wchar_t* name) : m_name(name) {}

    // The named entry, loading the library first; nullptr when the library
    // or the entry is missing.
    template <typename Function> Function Entry(const char* name) {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Address(name)));
    }

private:
    FARPROC Address(const char* name);

    const wchar_t* m_name;
    HMODULE m_module = nullptr;
};

} // namespace ui
