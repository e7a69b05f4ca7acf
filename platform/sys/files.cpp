/*
 * Path-based file helpers over the current services' file system. Most pass the call on after
 * answering for an empty path themselves. Whole files are read up to a size limit, and written by
 * way of a temporary file that replaces the target only once it is complete.
 */
#include "sys/files.h"

#include "sys/file_system.h"
#include "sys/services.h"

namespace sys {

namespace {
FileSystem& Fs() {
    return CurrentServices().Files();
}
} // namespace

bool FileExists(const std::string& path) {
    return !path.empty() && Fs().FileExists(path);
}
PathKind KindOf(const std::string& path) {
    return path.empty() ? PathKind::Missing : Fs().KindOf(path);
}
bool FolderExists(const std::string& path) {
    return !path.empty() && Fs().FolderExists(path);
}
bool DeleteFile(const std::string& path) {
    return !path.empty() && Fs().DeleteFile(path);
}
std::string CurrentFolder() {
    return Fs().CurrentFolder();
}
bool SetCurrentFolder(const std::string& path) {
    return !path.empty() && Fs().SetCurrentFolder(path);
}
std::string DriveFolder(const std::string& drive) {
    // Takes a letter and a colon in either case, so "C:" is asked for as "c:"; anything else gives
    // an empty string.
    if (drive.size() != 2 || drive[1] != ':') return {};
    char letter = drive[0];
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return {};
    return Fs().DriveFolder(std::string(1, letter) + ":");
}
std::optional<std::string> ShortPathName(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return Fs().ShortPath(path);
}
std::string MainModulePath() {
    return Fs().MainModulePath();
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    if (path.empty()) return std::nullopt;
    std::unique_ptr<FileHandle> file = Fs().Open(path, FileMode::OpenRead, FileShare::DenyWrite);
    if (!file) return std::nullopt;
    std::optional<std::int64_t> size = file->Size();
    // A negative size turns into a huge unsigned one and is refused as well.
    if (!size || static_cast<std::uint64_t>(*size) > limit) return std::nullopt;
    std::string content;
    content.reserve(static_cast<std::size_t>(*size));
    char chunk[65536];
    for (;;) {
        std::optional<std::size_t> got = file->Read(chunk, sizeof chunk);
        if (!got) return std::nullopt;
        if (*got == 0) break;
        // The file may grow while it is read.
        if (*got > limit - content.size()) return std::nullopt;
        content.append(chunk, *got);
    }
    return content;
}

namespace {

// The new content's file beside the old one: in the same folder, so that
// the move over the old file is a rename on the same volume.
std::string NewContentName(const std::string& path) {
    return path + ".~new";
}

bool WriteAll(FileHandle& file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::optional<std::size_t> put = file.Write(bytes.data() + done, bytes.size() - done);
        // A short write is continued from where it stopped, but one of 0 bytes counts as failure,
        // or the loop might never end.
        if (!put || *put == 0) return false;
        done += *put;
    }
    return file.Flush();
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    // Only a file, or nothing yet, is replaced: never a folder or a device.
    const PathKind kind = Fs().KindOf(path);
    if (kind != PathKind::File && kind != PathKind::Missing) return false;
    const std::string temporary = NewContentName(path);
    bool written = false;
    {
        // The inner scope destroys the handle before the move, which needs a closed file. Create
        // truncates a leftover of the same name.
        std::unique_ptr<FileHandle> file =
            Fs().Open(temporary, FileMode::Create, FileShare::Exclusive);
        if (!file) return false;
        written = WriteAll(*file, bytes);
    }
    // The target is touched only here, after every byte was written and flushed; on any earlier
    // failure the old file is still whole.
    if (written && Fs().MoveReplacing(temporary, path)) return true;
    Fs().DeleteFile(temporary);
    return false;
}

} // namespace sys
