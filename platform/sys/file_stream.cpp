/*
 * Wraps a backend file handle and turns its empty results into exceptions that name the file,
 * except for writes. The constructor throws unless it obtains a handle, so the other methods use
 * it unchecked.
 */
#include "sys/file_stream.h"

#include "sys/services.h"

namespace sys {

FileOpenError::FileOpenError(const std::string& fileName)
    : Exception(FormatMessage("Не могу открыть файл %s", fileName)) {}

FileStream::FileStream(const std::string& fileName, FileMode mode, FileShare share)
    : m_fileName(fileName) {
    // An empty name never reaches the backend and fails as an open error.
    if (!fileName.empty()) m_file = CurrentServices().Files().Open(fileName, mode, share);
    if (!m_file) throw FileOpenError(fileName);
}

std::size_t FileStream::Read(void* buffer, std::size_t count) {
    std::optional<std::size_t> got = m_file->Read(buffer, count);
    if (!got) throw FileIoError("Read error on " + m_fileName);
    return *got;
}

std::size_t FileStream::Write(const void* buffer, std::size_t count) {
    std::optional<std::size_t> put = m_file->Write(buffer, count);
    // A failed write looks like one of 0 bytes, so a caller must compare the result with count.
    return put ? *put : 0;
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    std::optional<std::int64_t> at = m_file->Seek(offset, origin);
    if (!at) throw FileIoError("Seek error on " + m_fileName);
    return *at;
}

std::int64_t FileStream::Size() {
    std::optional<std::int64_t> size = m_file->Size();
    if (!size) throw FileIoError("Cannot get the size of " + m_fileName);
    return *size;
}

} // namespace sys
