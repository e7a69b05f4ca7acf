/*
 * Builds a headless backend and services, copies the resources in, then installs both; destruction
 * uninstalls them while the members still exist.
 */
#include "headless/headless_environment.h"

namespace ui {

HeadlessEnvironment::HeadlessEnvironment(std::span<const EmbeddedResource> resources) {
    for (const EmbeddedResource& r : resources)
        m_backend.AddResource(r.kind, r.name, std::vector<std::uint8_t>(r.data, r.data + r.size));
    m_services.SetTimeOfDay([this] {
        // Virtual time 0 gives 43,200,000 ms; twelve hours later the value wraps to 0.
        return static_cast<std::uint32_t>((12u * 3600u * 1000u + m_backend.Now()) % 86400000u);
    });
    InstallBackend(&m_backend);
    sys::InstallServices(&m_services);
}

HeadlessEnvironment::~HeadlessEnvironment() {
    sys::InstallServices(nullptr);
    InstallBackend(nullptr);
}

} // namespace ui
