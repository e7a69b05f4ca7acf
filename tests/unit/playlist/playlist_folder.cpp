/*
 * Sets up a scratch folder of real files for a test and moves the process into it. The constructor
 * empties and recreates the folder, then enters it; the destructor returns to the folder that was
 * current before but leaves the files on disk. The file methods join a name to the stored absolute
 * path.
 */
#include "playlist_folder.h"

#include "material.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

namespace {
fs::path Native(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
} // namespace

PlaylistFolder::PlaylistFolder(const std::string& name) : m_path(Scratch(name)) {
    fs::remove_all(Native(m_path));
    fs::create_directories(Native(m_path));
    // Made absolute before the current folder changes: a relative path would afterwards be looked
    // up inside the folder itself.
    const std::u8string absolute = fs::absolute(Native(m_path)).u8string();
    m_path.assign(absolute.begin(), absolute.end());
    m_previous = fs::current_path().string();
    fs::current_path(Native(m_path));
}

PlaylistFolder::~PlaylistFolder() {
    // With an error code a failed return is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::current_path(m_previous, ec);
}

std::string PlaylistFolder::File(const std::string& name) const {
    return m_path + "/" + name;
}

void PlaylistFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Native(File(name)), std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + name);
    out << bytes;
}

std::string PlaylistFolder::Read(const std::string& name) const {
    std::ifstream in(Native(File(name)), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PlaylistFolder::Exists(const std::string& name) const {
    return fs::exists(Native(File(name)));
}

void PlaylistFolder::MakeFolder(const std::string& name) const {
    fs::create_directories(Native(File(name)));
}

} // namespace test
