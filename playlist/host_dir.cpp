/*
 * Keeps one process-wide folder string, created on first use, behind a getter and a setter.
 */
#include "host_dir.h"

namespace playlist {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
} // namespace

const std::string& HostDir() {
    return Folder();
}

void SetHostDir(const std::string& folder) {
    Folder() = folder;
}

} // namespace playlist
