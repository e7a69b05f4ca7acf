/*
 * Declares registry access in which OpenKey hands out the handle that the value calls take and
 * CloseKey releases, while DeleteKey works from a path.
 */
#pragma once

#include "sys/registry_store.h"

namespace sys {

// The registry below HKEY_CURRENT_USER through the wide-character API.
class Win32Registry : public RegistryStore {
public:
    std::optional<RegistryKey> OpenKey(const std::string& path, RegistryAccess access,
                                       KeyCreation creation) override;
    void CloseKey(RegistryKey key) override;
    // Empty when the value is missing or cannot be read.
    std::optional<RegistryValue> QueryValue(RegistryKey key, const std::string& name) override;
    bool SetValue(RegistryKey key, const std::string& name, const RegistryValue& value) override;
    bool DeleteValue(RegistryKey key, const std::string& name) override;
    bool DeleteKey(const std::string& path) override;
};

} // namespace sys
