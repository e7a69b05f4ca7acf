#pragma once

#include <string>

namespace test {

// A fresh folder of real files for one test, made the process's current
// folder while the object lives (the previous one comes back after).
class PlaylistFolder {
public:
    explicit PlaylistFolder(const std::string& name);
    ~PlaylistFolder();
    PlaylistFolder(const PlaylistFolder&) = delete;
    PlaylistFolder& operator=(const PlaylistFolder&) = delete;

    // The folder, without a trailing separator.
    const std::string& Path() const { return m_path; }
    // A path in the folder (UTF-8, either separator).
    std::string File(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

private:
    std::string m_path;
    std::string m_previous;
};

} // namespace test
