/*
 * Takes folder paths apart, puts them together and compares or matches file names, working on the
 * text alone without touching the disk.
 */
#include "ui/folder_path.h"

#include "ui/identifiers.h"

namespace ui {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A backslash or a drive colon anywhere selects '\'; other paths, a bare relative name included,
// get '/'.
char SeparatorOf(const std::string& path) {
    return path.find('\\') != std::string::npos || path.find(':') != std::string::npos ? '\\' : '/';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Matches the whole name, not a part of it. A '*' tries the rest of the pattern on each tail of
// the name, the empty one included, so that loop always ends in a return.
bool Wildcard(const char* p, const char* s) {
    for (; *p; ++p) {
        if (*p == '*') {
            for (const char* t = s;; ++t) {
                if (Wildcard(p + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && Lower(*p) != Lower(*s)) return false;
        ++s;
    }
    return !*s;
}
} // namespace

std::vector<std::string> SplitFolder(const std::string& folder) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    if (folder.size() >= 2 && folder[1] == ':') {
        // The root gets its backslash even when the path has none, so "c:a" and "c:\a" both split
        // into "c:\" and "a".
        parts.push_back(folder.substr(0, 2) + "\\");
        i = 2;
    } else if (!folder.empty() && IsSeparator(folder[0])) {
        // The index stays at 0; the loop below skips this separator, and runs of them, so "/a//b"
        // gives "/", "a", "b".
        parts.push_back(std::string(1, folder[0]));
    }
    while (i < folder.size()) {
        while (i < folder.size() && IsSeparator(folder[i]))
            ++i;
        std::size_t start = i;
        while (i < folder.size() && !IsSeparator(folder[i]))
            ++i;
        if (i > start) parts.push_back(folder.substr(start, i - start));
    }
    return parts;
}

std::string JoinFolder(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    char sep = parts.empty() ? '\\' : SeparatorOf(parts[0]);
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        // A root already ends in a separator, so "c:\" and "a" join to "c:\a" without a double
        // one.
        if (!out.empty() && !IsSeparator(out.back())) out += sep;
        out += parts[i];
    }
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (IsSeparator(folder.back())) return folder + name;
    return folder + SeparatorOf(folder) + name;
}

std::string FolderOf(const std::string& path) {
    std::size_t at = path.find_last_of("\\/:");
    if (at == std::string::npos) return {};
    // A name right after the drive colon is given the drive's root: "c:a.txt" yields "c:\".
    if (path[at] == ':') return path.substr(0, at + 1) + "\\";
    if (at == 0 || (at == 2 && path[1] == ':')) return path.substr(0, at + 1);
    return path.substr(0, at);
}

std::string DriveOf(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return {};
    char letter = Lower(path[0]);
    if (letter < 'a' || letter > 'z') return {};
    return std::string(1, letter) + ":";
}

bool MatchesMask(const std::string& name, const std::string& mask) {
    std::size_t start = 0;
    // The step past the last pattern makes start size + 1, which ends the loop. Empty patterns are
    // skipped, so an empty mask matches nothing.
    while (start <= mask.size()) {
        std::size_t end = mask.find(';', start);
        if (end == std::string::npos) end = mask.size();
        std::string pattern = mask.substr(start, end - start);
        if (!pattern.empty() && Wildcard(pattern.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

bool NameLess(const std::string& a, const std::string& b) {
    std::string la = UpperCaseAscii(a), lb = UpperCaseAscii(b);
    // Names that differ only in letter case fall back to an exact comparison, which gives them a
    // fixed order.
    return la != lb ? la < lb : a < b;
}

} // namespace ui
