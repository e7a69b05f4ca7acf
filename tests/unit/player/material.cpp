/*
 * Builds the paths of test files under one folder, named by the environment or a relative default.
 */
#include "material.h"

#include <cstdlib>
#include <filesystem>

namespace test {

namespace {

std::string Native(std::string path) {
#ifdef _WIN32
    // Only a rooted path gets the drive: /tmp/m becomes Z:\tmp\m.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

std::string Folder() {
    const char* folder = std::getenv("QUAVEL_MATERIAL");
    return Native(folder ? folder : "material");
}

#ifdef _WIN32
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif

} // namespace

std::string Material(const std::string& name) {
    return Folder() + kSeparator + name;
}

std::string Scratch(const std::string& name) {
    // Initialized once per process, so later calls keep the files that earlier ones led to.
    static const std::string folder = [] {
        const std::string f = Folder() + kSeparator + "player_scratch";
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder + kSeparator + name;
}

} // namespace test
