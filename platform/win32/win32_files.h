#pragma once

#include "sys/file_system.h"

namespace sys {

// Files through the wide-character API, with Windows share modes. Making a
// folder current also records it as its drive's current folder, the way
// the C runtime's chdir does.
class Win32Files : public FileSystem {
public:
    PathKind KindOf(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& path) override;
    std::string MainModulePath() override;
    std::unique_ptr<FileHandle> Open(const std::string& path, FileMode mode,
                                     FileShare share) override;
    std::vector<FolderEntry> ListFolder(const std::string& path) override;
    // Keys are the names upper-cased by the system's own table, as the
    // file system compares names.
    std::optional<std::vector<ListedName>> ListForLookup(const std::string& folder) override;
    std::string LookupKey(const std::string& name) override;
    std::vector<std::string> Drives() override;
    std::string DriveFolder(const std::string& drive) override;
    std::optional<std::string> ShortPath(const std::string& path) override;
};

} // namespace sys
