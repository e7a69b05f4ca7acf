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

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::unique_ptr<FileHandle> file = Fs().Open(path, FileMode::OpenRead, FileShare::DenyWrite);
    if (!file) return std::nullopt;
    std::string content;
    char chunk[65536];
    for (;;) {
        std::optional<std::size_t> got = file->Read(chunk, sizeof chunk);
        if (!got) return std::nullopt;
        if (*got == 0) break;
        content.append(chunk, *got);
    }
    return content;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    std::unique_ptr<FileHandle> file = Fs().Open(path, FileMode::Create, FileShare::Exclusive);
    if (!file) return false;
    std::optional<std::size_t> put = file->Write(bytes.data(), bytes.size());
    return put && *put == bytes.size();
}

} // namespace sys
