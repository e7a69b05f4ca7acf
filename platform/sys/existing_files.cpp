#include "sys/existing_files.h"

#include "sys/file_system.h"
#include "sys/files.h"
#include "sys/services.h"
#include "sys/win_path.h"

#include <array>
#include <cstddef>
#include <map>
#include <string_view>
#include <unordered_map>

namespace sys {

namespace {

// Below this many names, a folder's own listing costs more than the checks.
constexpr std::size_t kListedFrom = 16;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The names Windows takes for devices, whatever extension follows.
bool IsDeviceName(std::string_view name) {
    static const std::array<std::string_view, 8> devices = {"CON",    "PRN",     "AUX", "NUL",
                                                            "CONIN$", "CONOUT$", "COM", "LPT"};
    const std::string_view stemPart = name.substr(0, name.find('.'));
    if (stemPart.size() > 7) return false; // longer than any of them
    const std::string stem = Upper(stemPart);
    for (std::string_view device : devices) {
        if (stem == device) return true;
        if ((device == "COM" || device == "LPT") && stem.size() == 4 &&
            stem.compare(0, 3, device) == 0 && stem[3] >= '0' && stem[3] <= '9')
            return true;
    }
    return false;
}

// A name whose lookup is the plain comparison of its characters with the
// names that the folder lists.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    if (name.find_first_of("*?\"<>|:~") != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    return !IsDeviceName(name);
}

// A folder whose steps the system takes as they are written: none but "."
// and ".." ends in a dot or a blank, which a lookup may drop.
bool IsPlainFolder(std::string_view folder) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '\\' && folder[i] != '/' && folder[i] != ':')
            continue;
        const std::string_view step = folder.substr(start, i - start);
        if (!step.empty() && step != "." && step != ".." &&
            (step.back() == '.' || step.back() == ' '))
            return false;
        start = i + 1;
    }
    return true;
}

// "\\?\", "\\.\" and shares, whose names the system takes as they stand,
// and streams ("file:stream"): a colon other than a drive's.
bool IsSpecialPath(const std::string& path, const std::string& folder) {
    const bool twoSeparators = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
                               (path[1] == '\\' || path[1] == '/');
    const std::size_t colon = folder.find(':');
    return twoSeparators ||
           (colon != std::string::npos && (colon != 1 || folder.find(':', 2) != std::string::npos));
}

} // namespace

std::vector<bool> FilesExist(const std::vector<std::string>& paths) {
    std::vector<bool> exist(paths.size(), false);
    FileSystem& fs = CurrentServices().Files();
    using Folders = std::map<std::string, std::vector<std::size_t>>;
    Folders byFolder;
    std::vector<std::size_t> alone;
    std::vector<std::string> names(paths.size());
    // The entries of a list mostly share one folder, the last one seen.
    Folders::iterator last = byFolder.end();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        PathSplit split = SplitPath(paths[i]);
        if (last == byFolder.end() || last->first != split.folder) {
            if (IsSpecialPath(paths[i], split.folder) || !IsPlainFolder(split.folder)) {
                alone.push_back(i);
                continue;
            }
            last = byFolder.try_emplace(std::move(split.folder)).first;
        }
        if (!IsPlainName(split.name)) {
            alone.push_back(i);
            continue;
        }
        names[i] = std::move(split.name);
        last->second.push_back(i);
    }
    for (auto& [folder, indices] : byFolder) {
        auto listing = indices.size() >= kListedFrom ? fs.ListForLookup(folder) : std::nullopt;
        if (!listing) {
            alone.insert(alone.end(), indices.begin(), indices.end());
            continue;
        }
        std::unordered_map<std::string, ListedName::Kind> kinds;
        kinds.reserve(listing->size());
        for (ListedName& listed : *listing) {
            // Two names with one key: which of them a lookup finds is the
            // file system's choice.
            auto [at, added] = kinds.emplace(std::move(listed.key), listed.kind);
            if (!added) at->second = ListedName::Kind::Unsure;
        }
        for (std::size_t i : indices) {
            const auto found = kinds.find(fs.LookupKey(names[i]));
            if (found == kinds.end()) continue;
            if (found->second == ListedName::Kind::File)
                exist[i] = true;
            else if (found->second == ListedName::Kind::Unsure)
                alone.push_back(i);
        }
    }
    for (std::size_t i : alone)
        exist[i] = FileExists(paths[i]);
    return exist;
}

} // namespace sys
