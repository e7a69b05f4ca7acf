#pragma once

#include <string>
#include <vector>

namespace sys {

// For each path, what FileExists answers for it (an existing file that is
// not a folder), in the same order. A folder that many of the paths name is
// listed once and its names compared as its file system compares them; a
// path the listing cannot answer with certainty (a name that the system
// rewrites or resolves on lookup, such as a short 8.3 name, one ending in a
// dot or a blank or lying in a folder so written, a device name or a
// stream, a link, names that only differ where the file system does not) is
// checked on its own.
std::vector<bool> FilesExist(const std::vector<std::string>& paths);

} // namespace sys
