#include "host_settings.h"

#include "settings_schema.h"
#include "sys/registry.h"
#include "sys/wave_out.h"
#include "win32/wide_text.h"
#include "win32/win32_services.h"

#include <windows.h>

namespace host {

bool WriteStartChoice(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    const std::wstring absolute = n > 0 && n < MAX_PATH ? std::wstring(full, n) : path;
    // The host's own services, for the time of the write; the player's
    // library installs its own.
    sys::Win32Services services;
    sys::InstallServices(&services);
    bool written = true;
    try {
        // Without a volume of its own the player keeps the device's, else
        // full.
        settings::WriteStartChoice(sys::Narrow(absolute),
                                   sys::WaveOutVolume(0).value_or(0xFFFFFFFFu));
    } catch (const sys::RegistryError&) {
        written = false;
    }
    sys::InstallServices(nullptr);
    return written;
}

} // namespace host
