#pragma once
#include "ui/backend/backend.h"
#include "win32/win32_backend.h"
#include "win32/win32_services.h"

namespace ui {

// Installs the win32 backend and services for its lifetime: what a program
// on real windows sets up before it makes its first form.
class Win32Environment {
public:
    Win32Environment() {
        InstallBackend(&m_backend);
        sys::InstallServices(&m_services);
    }
    ~Win32Environment() {
        sys::InstallServices(nullptr);
        InstallBackend(nullptr);
    }
    Win32Environment(const Win32Environment&) = delete;
    Win32Environment& operator=(const Win32Environment&) = delete;

    Win32Backend& Backend() { return m_backend; }

private:
    Win32Backend m_backend;
    sys::Win32Services m_services;
};

} // namespace ui
