/*
 * Stands in for system services with tables in memory and counts the calls, so that a test can
 * check them afterwards. A module is registered first, then loaded by path, asked for entries by
 * handle and freed; its reference count decides whether the handle works. Volumes are kept per
 * device, and text conversion goes to the Windows-1251 functions.
 */
#include "headless/headless_services.h"

#include "headless/cp1251.h"

#include "ui/identifiers.h"

namespace sys {

namespace {

std::string NormPath(const std::string& path) {
    std::string p = ui::UpperCaseAscii(path);
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

bool Matches(const std::string& registered, const std::string& requested) {
    std::string r = NormPath(registered), q = NormPath(requested);
    if (r == q) return true;
    // A registered name with a directory must match in full. The size check also guarantees that a
    // character stands before the tail read below.
    if (r.find('\\') != std::string::npos || r.size() >= q.size()) return false;
    // "MIXER.DLL" matches "C:\APP\MIXER.DLL" but not "C:\APP\MYMIXER.DLL", where the character
    // before the tail is 'Y'.
    char before = q[q.size() - r.size() - 1];
    return q.compare(q.size() - r.size(), r.size(), r) == 0 && (before == '\\' || before == ':');
}

} // namespace

void HeadlessServices::RegisterModule(const std::string& name, EntryTable entries) {
    // Handles start above 0, which LoadModule returns for failure. With no references yet, the
    // module yields no entries until it is loaded.
    m_modules[m_nextModule] = {name, std::move(entries), 0};
    m_nextModule += 0x10000;
}

void HeadlessServices::UnregisterModule(const std::string& name) {
    // The name must be spelled exactly as registered. Outstanding references go with the module,
    // and its handle stops working.
    for (auto it = m_modules.begin(); it != m_modules.end(); ++it)
        if (it->second.name == name) {
            m_modules.erase(it);
            return;
        }
}

int HeadlessServices::LoadedModuleCount() const {
    int count = 0;
    for (const auto& [handle, module] : m_modules)
        count += module.references;
    return count;
}

ModuleHandle HeadlessServices::LoadModule(const std::string& ansiPath) {
    // Recorded before the search, so requests that find nothing are listed too.
    m_requests.push_back(ansiPath);
    for (auto& [handle, module] : m_modules)
        if (Matches(module.name, ansiPath)) {
            // Loading again returns the same handle, and each load needs its own FreeModule.
            ++module.references;
            ++m_loads;
            return handle;
        }
    return 0;
}

void* HeadlessServices::ModuleEntry(ModuleHandle handle, const std::string& name) {
    auto it = m_modules.find(handle);
    if (it == m_modules.end() || it->second.references == 0) return nullptr;
    // Entry names are case-sensitive, as GetProcAddress's are.
    auto entry = it->second.entries.find(name);
    return entry == it->second.entries.end() ? nullptr : entry->second;
}

bool HeadlessServices::FreeModule(ModuleHandle handle) {
    auto it = m_modules.find(handle);
    if (it == m_modules.end() || it->second.references == 0) return false;
    // At 0 the module stays registered and can be loaded again under the same handle.
    --it->second.references;
    ++m_frees;
    return true;
}

std::optional<std::uint32_t> HeadlessServices::DeviceVolume(unsigned device) const {
    auto it = m_volumes.find(device);
    if (it == m_volumes.end()) return std::nullopt;
    return it->second;
}

std::optional<std::uint32_t> HeadlessServices::WaveOutVolume(unsigned device) {
    if (m_readFails) return std::nullopt;
    return DeviceVolume(device);
}

bool HeadlessServices::SetWaveOutVolume(unsigned device, std::uint32_t volume) {
    // Counts attempts, including those that fail below.
    ++m_volumeSets;
    if (m_writeFails || !m_volumes.count(device)) return false;
    m_volumes[device] = volume;
    return true;
}

std::optional<std::string> HeadlessServices::ToAnsiCodePage(const std::string& utf8) {
    return Utf8ToCp1251(utf8);
}

std::string HeadlessServices::FromAnsiCodePage(const std::string& ansi) {
    return Cp1251ToUtf8(ansi);
}

} // namespace sys
