/*
 * Holds the process's single, non-owning backend pointer; while it is null, InstalledBackend
 * returns null and CurrentBackend throws.
 */
#include "ui/backend/backend.h"

#include <stdexcept>

namespace ui {

namespace {
Backend* g_backend = nullptr;
}

void InstallBackend(Backend* backend) {
    g_backend = backend;
}
Backend* InstalledBackend() {
    return g_backend;
}

Backend& CurrentBackend() {
    if (!g_backend) throw std::logic_error("no user-interface backend installed");
    return *g_backend;
}

} // namespace ui
