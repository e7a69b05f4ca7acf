#pragma once

#include "sys/exception.h"
#include "sys/file_system.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sys {

// Raised when a file stream cannot open its file: "Не могу открыть файл %s".
class FileOpenError : public Exception {
public:
    explicit FileOpenError(const std::string& fileName);
};

// Raised for a read, write or seek that the system refuses.
class FileIoError : public Exception {
public:
    using Exception::Exception;
};

// A file opened with a mode and a share mode. Read answers the number of
// bytes read (0 at the end); Write answers the number written and raises
// nothing for a short write; Seek answers the new position.
class FileStream {
public:
    FileStream(const std::string& fileName, FileMode mode, FileShare share);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    const std::string& FileName() const { return m_fileName; }
    std::size_t Read(void* buffer, std::size_t count);
    std::size_t Write(const void* buffer, std::size_t count);
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    std::int64_t Position() { return Seek(0, SeekOrigin::Current); }
    std::int64_t Size();

private:
    std::string m_fileName;
    std::unique_ptr<FileHandle> m_file;
};

} // namespace sys
