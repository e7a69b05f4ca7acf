#pragma once

#include "sys/registry_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sys {

class FileSystem;

// A module loaded by the library loader; 0 means "not loaded".
using ModuleHandle = std::uintptr_t;

// The backend contract for the Windows services. One implementation is
// installed per process (win32 or headless); the free functions and classes
// of sys/ call through it. Every operation reports failure as its result;
// the front ends decide what is an exception.
class Services {
public:
    virtual ~Services() = default;

    // Library loader: the path is in the system's ANSI code page. Loading
    // never shows the loader's own error boxes.
    virtual ModuleHandle LoadModule(const std::string& ansiPath) = 0;
    virtual void* ModuleEntry(ModuleHandle module, const std::string& name) = 0;
    virtual bool FreeModule(ModuleHandle module) = 0;

    // The registry below HKEY_CURRENT_USER.
    virtual RegistryStore& CurrentUserRegistry() = 0;

    // Wave-out volume of a device: low 16 bits left, high 16 bits right.
    virtual std::optional<std::uint32_t> WaveOutVolume(unsigned device) = 0;
    virtual bool SetWaveOutVolume(unsigned device, std::uint32_t volume) = 0;

    virtual FileSystem& Files() = 0;

    // A UTF-8 text in the system's ANSI code page; nullopt when the UTF-8 is
    // invalid or a character has no exact form there.
    virtual std::optional<std::string> ToAnsiCodePage(const std::string& utf8) = 0;
    // Bytes in the ANSI code page as UTF-8; every byte has a form.
    virtual std::string FromAnsiCodePage(const std::string& ansi) = 0;

    // The default system beep.
    virtual void Beep() = 0;
    // Local time of day in milliseconds since midnight.
    virtual std::uint32_t TimeOfDayMs() = 0;
};

// Installs the services of the process; the caller keeps ownership and must
// uninstall (nullptr) before destroying them.
void InstallServices(Services* services);
// The installed services; throws std::logic_error when none are installed.
Services& CurrentServices();

} // namespace sys
