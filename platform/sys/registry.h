#pragma once

#include "sys/exception.h"
#include "sys/registry_store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

// Raised when a registry value cannot be written.
class RegistryError : public Exception {
public:
    using Exception::Exception;
};

// Access to one key below HKEY_CURRENT_USER at a time, with the type rules
// the settings rely on:
// - ReadInteger succeeds only for an existing 32-bit integer value of an
//   open key; anything else (no key, missing, other type) is nullopt.
// - ReadString gives "" for a missing value and nullopt when the key is not
//   open or the value exists with another type.
// - WriteInteger and WriteString raise RegistryError naming the value when
//   the write fails, also when no key is open.
// Opening a key closes the one open before. The destructor closes the key.
class Registry {
public:
    Registry() = default;
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens an existing key, asking for full access and, when that is
    // refused, for read access. False when neither is granted.
    bool OpenExisting(const std::string& path);
    // Opens the key with full access, creating it when it is missing.
    bool OpenOrCreate(const std::string& path);
    void CloseKey();

    bool IsOpen() const { return m_key.has_value(); }
    // The access granted to the open key.
    RegistryAccess Access() const { return m_access; }

    // Whether the open key holds a value of that name, of any type.
    bool HasValue(const std::string& name);
    std::optional<std::int32_t> ReadInteger(const std::string& name);
    std::optional<std::string> ReadString(const std::string& name);
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteString(const std::string& name, const std::string& value);

private:
    std::optional<RegistryKey> m_key;
    RegistryAccess m_access = RegistryAccess::Read;
};

} // namespace sys
