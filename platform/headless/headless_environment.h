#pragma once

#include "headless/headless_backend.h"
#include "headless/headless_services.h"
#include "ui/embedded_resource.h"

#include <span>

namespace ui {

// Installs a headless backend and headless services for its lifetime, with
// the time of day following the virtual clock (from noon) and the given
// resource table loaded.
class HeadlessEnvironment {
public:
    explicit HeadlessEnvironment(std::span<const EmbeddedResource> resources = {});
    ~HeadlessEnvironment();
    HeadlessEnvironment(const HeadlessEnvironment&) = delete;
    HeadlessEnvironment& operator=(const HeadlessEnvironment&) = delete;

    HeadlessBackend& Backend() { return m_backend; }
    sys::HeadlessServices& Services() { return m_services; }

private:
    HeadlessBackend m_backend;
    sys::HeadlessServices m_services;
};

} // namespace ui
