#pragma once

#include "win32/windows_header.h"

#include <cstddef>
#include <functional>
#include <string>

namespace sys {

// Every name of a folder, "." and ".." included, with its attributes, from
// one open of the folder and as few listing calls as a large buffer allows
// (the system's own listing, NtQueryDirectoryFile). `folder` names the
// folder itself ("" the current one, "c:" that drive's current folder).
// False when the folder cannot be listed whole; the names handed over
// before then are not to be trusted.
using ListedEntrySink =
    std::function<void(const wchar_t* name, std::size_t length, DWORD attributes)>;
bool ListDirectory(const std::wstring& folder, const ListedEntrySink& take);

} // namespace sys
