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
//
// The machine has no drives; a test may name some, and may map a drive onto
// a host folder (as Wine maps its drives): then "d:\a\b" is <folder>/a/b,
// and while the current folder is inside <folder> it reads "d:\...". Each
// drive keeps the folder last made current on it, as Windows does.
class HeadlessFiles : public FileSystem {
public:
    HeadlessFiles();
    ~HeadlessFiles() override;

    void SetMainModulePath(std::string path) { m_modulePath = std::move(path); }

    PathKind KindOf(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& path) override;
    std::string MainModulePath() override;
    std::unique_ptr<FileHandle> Open(const std::string& path, FileMode mode,
                                     FileShare share) override;
    std::vector<FolderEntry> ListFolder(const std::string& path) override;
    // Names compare as the host's do, byte for byte.
    std::optional<std::vector<ListedName>> ListForLookup(const std::string& folder) override;
    std::vector<std::string> Drives() override { return m_drives; }
    std::string DriveFolder(const std::string& drive) override;
    std::optional<std::string> ShortPath(const std::string& path) override;
    // Gives a path a short form, as a file system with 8.3 names would.
    void SetShortPath(const std::string& path, const std::string& shortPath) {
        m_shortPaths[path] = shortPath;
    }

    // Names the drives ("c:", in order), none of them mapped; the mappings
    // and the remembered folders of the drives left out are dropped.
    void SetDrives(std::vector<std::string> drives);
    // Maps a drive ("d:") onto an existing host folder, adding it to the
    // drives in letter order; false when the folder does not exist.
    bool MapDrive(const std::string& drive, const std::string& hostFolder);

    // Failures a test injects, as a full disk or a folder where the user may
    // not write would give them. With a budget, writes put that many bytes
    // in all, then fail (the write that crosses it puts what fits); nullopt
    // lifts it. Failing creation makes every Create open fail; failing
    // flushes and moves makes those fail.
    void SetWriteBudget(std::optional<std::size_t> bytes) { m_faults->writeBudget = bytes; }
    void FailCreation(bool fail) { m_faults->failCreate = fail; }
    void FailFlush(bool fail) { m_faults->failFlush = fail; }
    void FailMoves(bool fail) { m_failMoves = fail; }

    struct Faults {
        std::optional<std::size_t> writeBudget;
        bool failCreate = false;
        bool failFlush = false;
    };

    struct Opener {
        bool reads;
        bool writes;
        FileShare share;
    };

private:
    friend class HostFile;
    // A path of the program as a path of the host.
    std::string HostPath(const std::string& path) const;
    void RememberDriveFolder(const std::string& folder);

    std::shared_ptr<std::multimap<std::string, Opener*>> m_openers;
    std::shared_ptr<Faults> m_faults = std::make_shared<Faults>();
    bool m_failMoves = false;
    std::string m_modulePath;
    std::vector<std::string> m_drives;
    std::map<std::string, std::string> m_driveRoots;   // "d:" -> host folder
    std::map<std::string, std::string> m_driveFolders; // "d:" -> "d:\..."
    std::map<std::string, std::string> m_shortPaths;   // set by tests
};

} // namespace sys
