#include "host_settings.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwctype>
#include <optional>

namespace host {

namespace {

bool IsPlaylist(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t separator = path.find_last_of(L"\\/:");
    if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator))
        return false;
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".m3u";
}

std::optional<DWORD> Number(HKEY key, const wchar_t* name) {
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

bool IsText(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    return RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
           type == REG_SZ;
}

bool SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const wchar_t* name, DWORD number) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof(number)) == ERROR_SUCCESS;
}

// The volume the player should keep: the device's own, else full.
DWORD DeviceVolume() {
    DWORD volume = 0;
    return waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume) == MMSYSERR_NOERROR
               ? volume
               : 0xFFFFFFFFu;
}

} // namespace

bool WriteStartChoice(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    const std::wstring absolute = n > 0 && n < MAX_PATH ? std::wstring(full, n) : path;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Korvel_soft\\Quavel", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The player reads its values in order and stops at the first that is
    // missing or of the wrong type, so every value before "start_list" is
    // made present: the saved ones kept, the others at their defaults.
    const bool list = IsPlaylist(absolute);
    bool written = true;
    if (!Number(key, L"Left")) written &= SetNumber(key, L"Left", 279);
    if (!Number(key, L"Top")) written &= SetNumber(key, L"Top", 65);
    if (list) {
        if (!IsText(key, L"start_file")) written &= SetText(key, L"start_file", L"");
        written &= SetText(key, L"play_list", absolute);
    } else {
        written &= SetText(key, L"start_file", absolute);
        if (!IsText(key, L"play_list")) written &= SetText(key, L"play_list", L"noname.m3u");
    }
    if (!Number(key, L"start_vol")) written &= SetNumber(key, L"start_vol", DeviceVolume());
    written &= SetNumber(key, L"start_list", list ? 1 : 0);
    RegCloseKey(key);
    return written;
}

} // namespace host
