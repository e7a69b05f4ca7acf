#pragma once

#include "sys/file_system.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sys {

// Files on the machine's own disk through the C++ library, for the headless
// backend. Backslashes in paths count as separators, so paths built the
// Windows way work. Share modes are kept among the streams this process
// opens, as Windows would enforce them. The main module path can be set by a
// test.
class HostFileSystem : public FileSystem {
public:
    HostFileSystem();
    ~HostFileSystem() override;

    void SetMainModulePath(std::string path) { m_modulePath = std::move(path); }

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& path) override;
    std::string MainModulePath() override;
    std::unique_ptr<FileHandle> Open(const std::string& path, FileMode mode,
                                     FileShare share) override;
    std::vector<FolderEntry> ListFolder(const std::string& path) override;
    // The machine has no drives; a test may name some.
    std::vector<std::string> Drives() override { return m_drives; }
    void SetDrives(std::vector<std::string> drives) { m_drives = std::move(drives); }

    struct Opener {
        bool reads;
        bool writes;
        FileShare share;
    };

private:
    friend class HostFile;
    std::shared_ptr<std::multimap<std::string, Opener*>> m_openers;
    std::string m_modulePath;
    std::vector<std::string> m_drives;
};

} // namespace sys
