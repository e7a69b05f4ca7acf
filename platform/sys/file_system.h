#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// How a file stream opens its file. Create makes the file or truncates it.
enum class FileMode { OpenRead, OpenWrite, OpenReadWrite, Create };
// What other openers may do while the stream is open.
enum class FileShare { Exclusive, DenyWrite, DenyRead, DenyNone };
enum class SeekOrigin { Begin, Current, End };

// An open file of the backend. Results are nullopt on failure.
class FileHandle {
public:
    virtual ~FileHandle() = default;
    virtual std::optional<std::size_t> Read(void* buffer, std::size_t count) = 0;
    virtual std::optional<std::size_t> Write(const void* buffer, std::size_t count) = 0;
    virtual std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual std::optional<std::int64_t> Size() = 0;
};

// One name in a folder.
struct FolderEntry {
    std::string name;
    bool folder = false;
};

// One name of a folder as a listing for lookups gives it (ListForLookup):
// its key (LookupKey) and what FileExists would answer for it, where the
// listing can tell.
struct ListedName {
    enum class Kind { File, Folder, Unsure };
    std::string key;
    Kind kind = Kind::Unsure;
};

// The backend's file operations. Paths are UTF-8.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual std::string CurrentFolder() = 0;
    virtual bool SetCurrentFolder(const std::string& path) = 0;
    virtual std::string MainModulePath() = 0;
    virtual std::unique_ptr<FileHandle> Open(const std::string& path, FileMode mode,
                                             FileShare share) = 0;
    // The files and folders in a folder ("." and ".." left out), in no
    // particular order; empty when it cannot be read.
    virtual std::vector<FolderEntry> ListFolder(const std::string&) { return {}; }
    // Every name of a folder ("" the current one; "." and ".." left out),
    // from one listing, for answering FileExists of many of its names at
    // once; nullopt when the folder cannot be listed whole, or where the
    // backend has no such listing.
    virtual std::optional<std::vector<ListedName>> ListForLookup(const std::string&) {
        return std::nullopt;
    }
    // A name as the file system compares names: two names with the same key
    // name the same file of a folder.
    virtual std::string LookupKey(const std::string& name) { return name; }
    // The drives, as "c:", in order; empty where there are none.
    virtual std::vector<std::string> Drives() { return {}; }
    // The current folder of a drive ("c:", lower case), as Windows keeps one
    // per drive: the process's current folder when it is on that drive, else
    // the folder last made current there, else the drive's root "c:\". The
    // folder need not exist any more.
    virtual std::string DriveFolder(const std::string& drive) { return drive + "\\"; }
    // The short (8.3) form of an existing path, where the file system keeps
    // one; nullopt otherwise.
    virtual std::optional<std::string> ShortPath(const std::string&) { return std::nullopt; }
};

} // namespace sys
