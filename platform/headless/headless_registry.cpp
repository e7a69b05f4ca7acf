/*
 * Keeps keys as a flat map from full path to values, so the tree exists only in the separators
 * inside the paths. Each path and value name goes through Norm before it is stored or looked up.
 * OpenKey gives out a handle that stands for a path and an access right, and the calls that take a
 * handle find the key through it until CloseKey. The Direct methods need no handle and ignore
 * refused access and failing writes.
 */
#include "headless/headless_registry.h"

#include "ui/identifiers.h"

namespace sys {

// Makes spellings of one path equal: "\Software\App\" becomes "SOFTWARE\APP". Separators inside
// the text stay as they are.
std::string HeadlessRegistry::Norm(const std::string& text) {
    std::string key = ui::UpperCaseAscii(text);
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    while (!key.empty() && key.front() == '\\')
        key.erase(key.begin());
    return key;
}

void HeadlessRegistry::SetValueDirect(const std::string& key, const std::string& name,
                                      RegistryValue value) {
    m_keys[Norm(key)][Norm(name)] = std::move(value);
}

std::optional<RegistryValue> HeadlessRegistry::ValueDirect(const std::string& key,
                                                           const std::string& name) const {
    auto k = m_keys.find(Norm(key));
    if (k == m_keys.end()) return std::nullopt;
    auto v = k->second.find(Norm(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

bool HeadlessRegistry::KeyExists(const std::string& key) const {
    return m_keys.count(Norm(key)) != 0;
}

std::optional<RegistryKey> HeadlessRegistry::OpenKey(const std::string& path, RegistryAccess access,
                                                     KeyCreation creation) {
    std::string key = Norm(path);
    if (access == RegistryAccess::Full && m_fullRefused) return std::nullopt;
    if (!m_keys.count(key)) {
        if (creation == KeyCreation::MustExist) return std::nullopt;
        // Creating a key creates its parents too.
        for (std::size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1))
            m_keys[key.substr(0, at)];
        // For "SOFTWARE\APP\UI" the loop has added "SOFTWARE" and "SOFTWARE\APP"; the full path
        // has no separator behind it and is added here. Indexing leaves keys that exist, and their
        // values, untouched.
        m_keys[key];
    }
    RegistryKey handle = m_next++;
    m_open[handle] = {key, access};
    return handle;
}

void HeadlessRegistry::CloseKey(RegistryKey key) {
    m_open.erase(key);
}

std::optional<RegistryValue> HeadlessRegistry::QueryValue(RegistryKey key,
                                                          const std::string& name) {
    auto open = m_open.find(key);
    if (open == m_open.end()) return std::nullopt;
    // The handle holds a path and no pointer into the map, so a key deleted while open simply
    // reads as having no value.
    return ValueDirect(open->second.key, name);
}

bool HeadlessRegistry::SetValue(RegistryKey key, const std::string& name,
                                const RegistryValue& value) {
    auto open = m_open.find(key);
    if (open == m_open.end() || open->second.access != RegistryAccess::Full) return false;
    // Names given to FailWritesOf went through Norm too, so the match ignores ASCII letter case.
    if (m_failing.count(Norm(name))) return false;
    m_keys[open->second.key][Norm(name)] = value;
    return true;
}

bool HeadlessRegistry::DeleteValue(RegistryKey key, const std::string& name) {
    auto open = m_open.find(key);
    if (open == m_open.end() || open->second.access != RegistryAccess::Full) return false;
    return m_keys[open->second.key].erase(Norm(name)) != 0;
}

bool HeadlessRegistry::DeleteKey(const std::string& path) {
    std::string key = Norm(path);
    if (key.empty() || m_fullRefused || !m_keys.count(key)) return false;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        // The separator check keeps siblings: deleting "SOFTWARE\APP" takes "SOFTWARE\APP\UI"
        // along but leaves "SOFTWARE\APPS".
        bool below = it->first == key ||
                     (it->first.size() > key.size() && it->first.compare(0, key.size(), key) == 0 &&
                      it->first[key.size()] == '\\');
        it = below ? m_keys.erase(it) : std::next(it);
    }
    return true;
}

} // namespace sys
