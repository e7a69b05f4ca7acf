#pragma once

#include "headless/headless_files.h"
#include "headless/headless_registry.h"
#include "sys/services.h"

#include <functional>
#include <map>
#include <string>

namespace sys {

// The headless Windows services: the in-memory registry, a wave-out volume
// per device that a test can read and make fail, modules registered
// in-process as tables of named entry points, files on the host's disk, a
// counted beep and a settable time of day.
class HeadlessServices : public Services {
public:
    using EntryTable = std::map<std::string, void*>;

    // Device 0 exists at full volume.
    HeadlessServices() { m_volumes[0] = 0xFFFFFFFFu; }

    // A module found by LoadModule under this name: a full path, or a bare
    // file name that matches any path ending in it (letter case ignored,
    // '/' and '\' alike).
    void RegisterModule(const std::string& name, EntryTable entries);
    void UnregisterModule(const std::string& name);
    // Loads not yet freed, over all modules.
    int LoadedModuleCount() const;
    int LoadCount() const { return m_loads; }
    int FreeCount() const { return m_frees; }
    const std::vector<std::string>& LoadRequests() const { return m_requests; }

    HeadlessRegistry& Registry() { return m_registry; }
    HeadlessFiles& HostFiles() { return m_files; }

    std::optional<std::uint32_t> DeviceVolume(unsigned device) const;
    void SetDeviceVolume(unsigned device, std::uint32_t volume) { m_volumes[device] = volume; }
    void SetVolumeReadFails(bool fails) { m_readFails = fails; }
    void SetVolumeWriteFails(bool fails) { m_writeFails = fails; }
    int VolumeSetCount() const { return m_volumeSets; }

    int BeepCount() const { return m_beeps; }
    // The time of day; by default a fixed value, or a function (such as one
    // following the virtual clock).
    void SetTimeOfDay(std::function<std::uint32_t()> source) { m_time = std::move(source); }

    ModuleHandle LoadModule(const std::string& ansiPath) override;
    void* ModuleEntry(ModuleHandle module, const std::string& name) override;
    bool FreeModule(ModuleHandle module) override;
    RegistryStore& CurrentUserRegistry() override { return m_registry; }
    std::optional<std::uint32_t> WaveOutVolume(unsigned device) override;
    bool SetWaveOutVolume(unsigned device, std::uint32_t volume) override;
    FileSystem& Files() override { return m_files; }
    // The headless machine's ANSI code page is Windows-1251.
    std::optional<std::string> ToAnsiCodePage(const std::string& utf8) override;
    std::string FromAnsiCodePage(const std::string& ansi) override;
    void Beep() override { ++m_beeps; }
    std::uint32_t TimeOfDayMs() override { return m_time ? m_time() : 12u * 3600u * 1000u; }

private:
    struct Module {
        std::string name;
        EntryTable entries;
        int references = 0;
    };
    std::map<ModuleHandle, Module> m_modules;
    ModuleHandle m_nextModule = 0x10000000;
    int m_loads = 0, m_frees = 0;
    std::vector<std::string> m_requests;

    HeadlessRegistry m_registry;
    HeadlessFiles m_files;
    std::map<unsigned, std::uint32_t> m_volumes;
    bool m_readFails = false, m_writeFails = false;
    int m_volumeSets = 0;
    int m_beeps = 0;
    std::function<std::uint32_t()> m_time;
};

} // namespace sys
