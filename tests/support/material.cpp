#include "material.h"
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

std::string Native(std::string path) {
#ifdef _WIN32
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

} // namespace

#ifdef _WIN32
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif

std::string Material(const std::string& name) {
    return Folder() + kSeparator + name;
}

std::string Scratch(const std::string& name) {
    static const std::string folder = [] {
        // One folder per test program, as programs may run side by side;
        // beside the material, not in it, as the material's making starts
        // its folder anew while programs that need none of it already run.
        const std::string f = Folder() + "-scratch" + kSeparator + QUAVEL_TEST_NAME;
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }();
    std::string path = folder + kSeparator + name;
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

std::string TestName(const std::string& file) {
    std::string name = file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}
