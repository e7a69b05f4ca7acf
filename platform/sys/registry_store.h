#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

enum class RegistryType { Dword, String, ExpandString, Binary, Other };

// One typed registry value as the backend stores it. Text is UTF-8.
struct RegistryValue {
    RegistryType type = RegistryType::Binary;
    std::uint32_t number = 0;        // Dword
    std::string text;                // String, ExpandString
    std::vector<std::uint8_t> bytes; // Binary, Other (and a Dword of the wrong size)

    static RegistryValue Dword(std::uint32_t n) { return {RegistryType::Dword, n, {}, {}}; }
    static RegistryValue String(std::string s) {
        return {RegistryType::String, 0, std::move(s), {}};
    }
    bool operator==(const RegistryValue&) const = default;
};

enum class RegistryAccess { Full, Read };
enum class KeyCreation { MustExist, CreateIfMissing };

using RegistryKey = std::uintptr_t;

// The backend's registry below one root (HKEY_CURRENT_USER). Key paths are
// relative to the root, separated by backslashes; names compare without
// regard to letter case.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    virtual std::optional<RegistryKey> OpenKey(const std::string& path, RegistryAccess access,
                                               KeyCreation creation) = 0;
    virtual void CloseKey(RegistryKey key) = 0;
    // nullopt when the value does not exist or cannot be read.
    virtual std::optional<RegistryValue> QueryValue(RegistryKey key, const std::string& name) = 0;
    virtual bool SetValue(RegistryKey key, const std::string& name, const RegistryValue& value) = 0;
    virtual bool DeleteValue(RegistryKey key, const std::string& name) = 0;
    // Deletes a key with everything below it.
    virtual bool DeleteKey(const std::string& path) = 0;
};

} // namespace sys
