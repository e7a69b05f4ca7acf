#include "file_stream.h"
#include <sys/stat.h>

#ifdef _WIN32
#define quavel_fseek _fseeki64
#define quavel_ftell _ftelli64
#else
#define quavel_fseek fseeko
#define quavel_ftell ftello
#endif

namespace decoder {

std::unique_ptr<FileStream> FileStream::Open(const std::string& name) {
    if (name.empty()) return nullptr;
    struct stat st {};
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return nullptr;
    int64_t size = -1;
    if (quavel_fseek(file, 0, SEEK_END) == 0) size = quavel_ftell(file);
    if (size < 0 || quavel_fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(file, size));
}

FileStream::~FileStream() { std::fclose(m_file); }

int64_t FileStream::Read(void* buffer, size_t size) {
    size_t got = std::fread(buffer, 1, size, m_file);
    if (got < size && std::ferror(m_file)) return -1;
    return static_cast<int64_t>(got);
}

int64_t FileStream::Seek(int64_t offset, int origin) {
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return -1;
    if (quavel_fseek(m_file, offset, origins[origin]) != 0) return -1;
    return quavel_ftell(m_file);
}

} // namespace decoder
