/*
 * Serves a regular file as a byte stream through one stdio handle, which the object owns until its
 * destructor closes it. The size is measured once on opening, so later growth of the file does not
 * show in it.
 */
#include "file_stream.h"

#include <sys/stat.h>

namespace decoder {
namespace {

// 64-bit file positions on both targets.
int SeekFile(std::FILE* file, std::int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin);
#else
    return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

std::int64_t TellFile(std::FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return ftello(file);
#endif
}

} // namespace

std::unique_ptr<FileStream> FileStream::Open(const std::string& name) {
    if (name.empty()) return nullptr;
    struct stat st {};
    // Checked before fopen, because on POSIX systems a directory can open for reading and fail
    // only at the first read.
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return nullptr;
    std::int64_t size = -1;
    if (SeekFile(file, 0, SEEK_END) == 0) size = TellFile(file);
    if (size < 0 || SeekFile(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(file, size));
}

FileStream::~FileStream() {
    std::fclose(m_file);
}

std::int64_t FileStream::Read(void* buffer, std::size_t size) {
    std::size_t got = std::fread(buffer, 1, size, m_file);
    // A short count without the error flag is the end of the file, so 0 stays distinct from
    // failure.
    if (got < size && std::ferror(m_file)) return -1;
    return static_cast<std::int64_t>(got);
}

std::int64_t FileStream::Seek(std::int64_t offset, int origin) {
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return -1;
    if (SeekFile(m_file, offset, origins[origin]) != 0) return -1;
    return TellFile(m_file);
}

} // namespace decoder
