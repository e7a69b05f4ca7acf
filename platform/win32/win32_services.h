#pragma once

#include "sys/services.h"
#include "win32/win32_files.h"
#include "win32/win32_registry.h"

namespace sys {

// The real Windows services: LoadLibraryA with the loader's error boxes off,
// the registry, winmm's wave-out volume, files, MessageBeep and the local time.
class Win32Services : public Services {
public:
    ModuleHandle LoadModule(const std::string& ansiPath) override;
    void* ModuleEntry(ModuleHandle module, const std::string& name) override;
    bool FreeModule(ModuleHandle module) override;
    RegistryStore& CurrentUserRegistry() override { return m_registry; }
    std::optional<std::uint32_t> WaveOutVolume(unsigned device) override;
    bool SetWaveOutVolume(unsigned device, std::uint32_t volume) override;
    FileSystem& Files() override { return m_files; }
    std::optional<std::string> ToAnsiCodePage(const std::string& utf8) override;
    std::string FromAnsiCodePage(const std::string& ansi) override;
    void Beep() override;
    std::uint32_t TimeOfDayMs() override;

private:
    Win32Registry m_registry;
    Win32Files m_files;
};

} // namespace sys
