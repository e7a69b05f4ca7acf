/*
 * Reads and writes keys and values under HKEY_CURRENT_USER, widening names and text on the way in
 * and narrowing text on the way out. OpenKey yields a handle that the value calls work on until
 * CloseKey releases it, whereas DeleteKey takes a path and needs no open key. Failures come back
 * as an empty optional or false, without the system's error code.
 */
#include "win32/win32_registry.h"

#include "win32/wide_text.h"

#include "win32/windows_header.h"

namespace sys {

namespace {
HKEY Key(RegistryKey key) {
    return reinterpret_cast<HKEY>(key);
}
} // namespace

std::optional<RegistryKey> Win32Registry::OpenKey(const std::string& path, RegistryAccess access,
                                                  KeyCreation creation) {
    // KEY_READ carries no right to set values, so SetValue and DeleteValue need a key opened with
    // Full.
    REGSAM sam = access == RegistryAccess::Full ? KEY_ALL_ACCESS : KEY_READ;
    HKEY key = nullptr;
    LONG result;
    // The creating call also opens a key that already exists, so no lookup has to come first.
    if (creation == KeyCreation::CreateIfMissing)
        result = RegCreateKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, sam, nullptr, &key, nullptr);
    else
        result = RegOpenKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, sam, &key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return reinterpret_cast<RegistryKey>(key);
}

void Win32Registry::CloseKey(RegistryKey key) {
    RegCloseKey(Key(key));
}

std::optional<RegistryValue> Win32Registry::QueryValue(RegistryKey key, const std::string& name) {
    std::wstring wname = Widen(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(Key(key), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The spare wchar_t keeps the buffer from being empty for a zero-length value. The second call
    // is still told the unpadded size, so a value that grew in between fails and yields nothing.
    std::vector<std::uint8_t> data(size + sizeof(wchar_t));
    if (RegQueryValueExW(Key(key), wname.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    RegistryValue value;
    if (type == REG_DWORD && size == 4) {
        value.type = RegistryType::Dword;
        // Lowest byte first: 01 02 00 00 gives 1 + 512 = 513.
        value.number = data[0] | (data[1] << 8) | (data[2] << 16) |
                       (static_cast<std::uint32_t>(data[3]) << 24);
    } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
        value.type = type == REG_SZ ? RegistryType::String : RegistryType::ExpandString;
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        // Stored text may end in several terminators or none. "ab" as SetValue writes it takes 6
        // bytes, which make 3 characters, and the last is dropped here.
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        value.text = Narrow(text);
    } else {
        value.type = type == REG_BINARY ? RegistryType::Binary : RegistryType::Other;
        value.bytes = std::move(data);
    }
    return value;
}

bool Win32Registry::SetValue(RegistryKey key, const std::string& name, const RegistryValue& value) {
    std::wstring wname = Widen(name);
    LONG result;
    switch (value.type) {
    case RegistryType::Dword: {
        DWORD n = value.number;
        result = RegSetValueExW(Key(key), wname.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&n), sizeof n);
        break;
    }
    case RegistryType::String:
    case RegistryType::ExpandString: {
        std::wstring text = Widen(value.text);
        // The size is in bytes and counts the terminator, so "ab" passes (2 + 1) * 2 = 6.
        result = RegSetValueExW(Key(key), wname.c_str(), 0,
                                value.type == RegistryType::String ? REG_SZ : REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        break;
    }
    default:
        result = RegSetValueExW(Key(key), wname.c_str(), 0, REG_BINARY, value.bytes.data(),
                                static_cast<DWORD>(value.bytes.size()));
        break;
    }
    return result == ERROR_SUCCESS;
}

bool Win32Registry::DeleteValue(RegistryKey key, const std::string& name) {
    return RegDeleteValueW(Key(key), Widen(name).c_str()) == ERROR_SUCCESS;
}

bool Win32Registry::DeleteKey(const std::string& path) {
    std::wstring wpath = Widen(path);
    if (RegDeleteTreeW(HKEY_CURRENT_USER, wpath.c_str()) != ERROR_SUCCESS) return false;
    // The outcome rests on the tree deletion above; this call's result is ignored.
    RegDeleteKeyW(HKEY_CURRENT_USER, wpath.c_str());
    return true;
}

} // namespace sys
