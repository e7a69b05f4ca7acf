/*
 * Holds the one plain pointer through which the front ends reach their backend; installing
 * overwrites it.
 */
#include "sys/services.h"

#include <stdexcept>

namespace sys {

namespace {
Services* g_services = nullptr;
}

void InstallServices(Services* services) {
    g_services = services;
}

Services& CurrentServices() {
    if (!g_services) throw std::logic_error("no system services installed");
    return *g_services;
}

} // namespace sys
