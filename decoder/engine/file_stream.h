#pragma once

#include "byte_stream.h"

#include <cstdio>
#include <memory>
#include <string>

namespace decoder {

// A file read through the C runtime; on Windows the name is in the ANSI code page.
class FileStream final : public ByteStream {
public:
    // Null when the name is not a readable regular file.
    static std::unique_ptr<FileStream> Open(const std::string& name);
    ~FileStream() override;

    std::int64_t Read(void* buffer, std::size_t size) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override { return m_size; }
    bool Seekable() const override { return true; }
    bool Rewind() override { return Seek(0, 0) == 0; }

private:
    FileStream(std::FILE* file, std::int64_t size) : m_file(file), m_size(size) {}
    std::FILE* m_file;
    std::int64_t m_size;
};

} // namespace decoder
