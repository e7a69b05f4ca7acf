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
// What a path names. Only a File is read or written as a file: a device, a
// pipe or a socket could block a reader for good or never end.
enum class PathKind { Missing, File, Folder, Device };

// An open file of the backend. Results are nullopt on failure.
class FileHandle {
public:
    virtual ~FileHandle() = default;
    virtual std::optional<std::size_t> Read(void* buffer, std::size_t count) = 0;
    virtual std::optional<std::size_t> Write(const void* buffer, std::size_t count) = 0;
    virtual std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual std::optional<std::int64_t> Size() = 0;
    // Puts everything written so far onto the disk; false when it cannot.
    virtual bool Flush() = 0;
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
//
// Open refuses to open anything but a regular file (see PathKind), in every
// mode, so that no caller blocks on a device or a pipe.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual PathKind KindOf(const std::string& path) = 0;
    bool FileExists(const std::string& path) { return KindOf(path) == PathKind::File; }
    bool FolderExists(const std::string& path) { return KindOf(path) == PathKind::Folder; }
    virtual bool DeleteFile(const std::string& path) = 0;
    // Moves a closed file over another, replacing it in one step: the
    // target is either the old file or the new one, never a part. False,
    // with both left as they were, when the move cannot be made.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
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
