#pragma once

#include "sys/registry_store.h"

#include <map>
#include <set>
#include <string>

namespace sys {

// A typed in-memory registry. A test can refuse full access (keys then open
// for reading only and cannot be created) and make the writing of a named
// value fail.
class HeadlessRegistry : public RegistryStore {
public:
    void SetValueDirect(const std::string& key, const std::string& name, RegistryValue value);
    std::optional<RegistryValue> ValueDirect(const std::string& key, const std::string& name) const;
    bool KeyExists(const std::string& key) const;
    void Clear() { m_keys.clear(); }

    void SetFullAccessRefused(bool refused) { m_fullRefused = refused; }
    void FailWritesOf(const std::string& valueName) { m_failing.insert(Norm(valueName)); }
    void ClearFailures() { m_failing.clear(); }
    // Keys open at the moment.
    std::size_t OpenKeyCount() const { return m_open.size(); }

    std::optional<RegistryKey> OpenKey(const std::string& path, RegistryAccess access,
                                       KeyCreation creation) override;
    void CloseKey(RegistryKey key) override;
    std::optional<RegistryValue> QueryValue(RegistryKey key, const std::string& name) override;
    bool SetValue(RegistryKey key, const std::string& name, const RegistryValue& value) override;
    bool DeleteValue(RegistryKey key, const std::string& name) override;
    bool DeleteKey(const std::string& path) override;

private:
    struct OpenEntry {
        std::string key;
        RegistryAccess access;
    };
    static std::string Norm(const std::string& text);

    std::map<std::string, std::map<std::string, RegistryValue>> m_keys;
    std::map<RegistryKey, OpenEntry> m_open;
    RegistryKey m_next = 1;
    bool m_fullRefused = false;
    std::set<std::string> m_failing;
};

} // namespace sys
