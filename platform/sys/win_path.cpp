/*
 * Cuts, joins, normalizes and compares paths as text; only FullFolderOf asks the system for
 * something, namely the current folder. RootLength decides what counts as a full path and which
 * leading part NormalPath may not climb above. NormalPath in turn is the base of FullFolderOf,
 * ResolveEntry and EntryInFolder.
 */
#include "sys/win_path.h"

#include "sys/files.h"

#include <string_view>
#include <vector>

namespace sys {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only A to Z is folded; the bytes of longer UTF-8 characters pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the root of a full path: "c:\", "\\server\share\" or "\".
std::size_t RootLength(const std::string& path) {
    // The separator is required: "c:a.mp3" depends on the drive's current folder, so it gets 0 and
    // does not count as full.
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return 3;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // A server and its share belong to the root.
        std::size_t at = 2;
        // Each round passes one name and the separator behind it, so "\\srv\music\a.mp3" has a
        // root of 12 characters. A path that ends early is root to its end.
        for (int part = 0; part < 2 && at < path.size(); ++part) {
            while (at < path.size() && !IsSeparator(path[at]))
                ++at;
            if (at < path.size()) ++at;
        }
        return at;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

} // namespace

bool IsFullPath(const std::string& path) {
    return RootLength(path) > 0;
}

std::string FolderPart(const std::string& path) {
    const auto at = path.find_last_of("\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string FileNamePart(const std::string& path) {
    const auto at = path.find_last_of("\\:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string ExtensionOf(const std::string& path) {
    // Searching the name instead of the path keeps folder dots out: "c:\a.b\song" has no
    // extension.
    const std::string name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string EntryPath(const std::string& folder, const std::string& entry) {
    return IsFullPath(entry) ? entry : folder + entry;
}

std::string WithoutTrailingSeparator(const std::string& folder) {
    // A drive root keeps its separator because "c:" alone would mean the drive's current folder.
    const bool root = folder.size() == 3 && IsLetter(folder[0]) && folder[1] == ':';
    if (!root && !folder.empty() && folder.back() == '\\')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

std::string WithSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == ':') return folder;
    return folder + '\\';
}

std::string HostFolderOf(const std::string& programPath) {
    return WithoutTrailingSeparator(FolderPart(programPath)) + "\\";
}

namespace {

// Whether a path is in its normal form already: only "\" separates, no
// step is empty, "." or "..".
bool IsNormal(const std::string& path, std::size_t rootLength) {
    // The position after the root starts a step, so a separator found there already counts as an
    // empty step.
    bool stepStart = true;
    for (std::size_t i = rootLength; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '/') return false;
        if (c == '\\') {
            if (stepStart) return false;
            stepStart = true;
        } else if (c == '.' && stepStart) {
            // The whole step is measured because a leading dot alone decides nothing: ".hidden" is
            // a normal step.
            const std::size_t end = path.find('\\', i);
            const std::string_view step(path.data() + i,
                                        (end == std::string::npos ? path.size() : end) - i);
            if (step == "." || step == "..") return false;
            stepStart = false;
        } else {
            stepStart = false;
        }
    }
    return true;
}

} // namespace

// A path already in normal form is returned as it is. Otherwise the steps after the root are
// collected, each ".." removing the step before it, and joined again: "c:\a\.\b\..\d.mp3" becomes
// "c:\a\d.mp3".
std::string NormalPath(std::string path) {
    const std::size_t rootLength = RootLength(path);
    if (path.find('/') == std::string::npos && IsNormal(path, rootLength)) return path;
    std::string root = path.substr(0, rootLength);
    for (char& c : root)
        if (c == '/') c = '\\';
    std::vector<std::string> steps;
    std::size_t at = rootLength;
    // With `at` equal to the size the step is empty and is skipped; the next `at` lies beyond the
    // size and ends the loop.
    while (at <= path.size()) {
        std::size_t end = at;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string step = path.substr(at, end - at);
        if (step == "..") {
            // A relative path keeps the ".." steps it cannot resolve, and a kept one must not be
            // cancelled by the next: "a\..\..\..\b" gives "..\..\b".
            if (!steps.empty() && steps.back() != "..")
                steps.pop_back();
            else if (rootLength == 0)
                steps.push_back(step);
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        at = end + 1;
    }
    std::string normal = root;
    for (std::size_t i = 0; i < steps.size(); ++i)
        normal += (i ? "\\" : "") + steps[i];
    // A folder keeps its trailing separator.
    if (!steps.empty() && !path.empty() && IsSeparator(path.back())) normal += '\\';
    return normal;
}

PathSplit SplitPath(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/:");
    if (cut == std::string::npos) return {"", path};
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

std::string FullFolderOf(const std::string& listName) {
    std::string folder = SplitPath(listName).folder;
    if (!IsFullPath(folder)) {
        std::string current = CurrentFolder();
        // CurrentFolder ends in a separator only for a root, hence the test: "d:\music" and
        // "lists\" make "d:\music\lists\".
        if (current.empty() || !IsSeparator(current.back())) current += '\\';
        folder = current + folder;
    }
    folder = NormalPath(folder);
    // EntryInFolder and ResolveEntry rely on this ending, the one to match whole steps, the other
    // to append the entry directly.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

std::string ResolveEntry(const std::string& folder, const std::string& entry) {
    // The same join as in EntryPath, but normalized: "..\b.mp3" in "c:\a\" becomes "c:\b.mp3".
    return NormalPath(IsFullPath(entry) ? entry : folder + entry);
}

std::string EntryInFolder(const std::string& folder, const std::string& file) {
    const std::string base = NormalPath(folder);
    const std::string full = NormalPath(file);
    // Without the closing separator "c:\mus" would seem to contain "c:\music\a.mp3". The strict
    // size test keeps the folder itself from giving an empty entry. For "C:\Music\" and
    // "c:\music\x\a.mp3" the answer is "x\a.mp3".
    if (!base.empty() && base.back() == '\\' && full.size() > base.size() &&
        SamePath(full.substr(0, base.size()), base))
        return full.substr(base.size());
    return full;
}

// Compares byte by byte without resolving "." or ".." steps, so paths that may hold them go
// through NormalPath first, as EntryInFolder does.
bool SamePath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = IsSeparator(a[i]) ? '\\' : Lower(a[i]);
        const char y = IsSeparator(b[i]) ? '\\' : Lower(b[i]);
        if (x != y) return false;
    }
    return true;
}

} // namespace sys
