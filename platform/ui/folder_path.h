#pragma once

#include <string>
#include <vector>

namespace ui {

// Paths of the folder components: '\' and '/' both separate; a root is
// "c:\" or "/".

// The root and the folder names below it; "c:\a\b" gives "c:\", "a", "b".
std::vector<std::string> SplitFolder(const std::string& folder);
// The folder joined from the first `count` parts of a split.
std::string JoinFolder(const std::vector<std::string>& parts, std::size_t count);
// A folder and a name inside it.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a file name (without its trailing separator unless it
// is a root); empty when there is none.
std::string FolderOf(const std::string& path);
// The drive ("c:") of a path, lower case; empty when it has none (a letter
// a to z and a colon start it).
std::string DriveOf(const std::string& path);
// Whether a file name matches one of the ';'-separated patterns (* and ?,
// letter case ignored).
bool MatchesMask(const std::string& name, const std::string& mask);
// Case-insensitive (a to z) ordering of names.
bool NameLess(const std::string& a, const std::string& b);

} // namespace ui
