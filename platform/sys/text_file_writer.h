#pragma once

#include "sys/file_system.h"

#include <memory>
#include <string>

namespace sys {

// Writes a text file line by line, bytes as given, each line ended by
// carriage return and line feed. Creating replaces the whole file. Every
// failure is a result: IsOpen() after construction, false from WriteLine
// at the first write error (nothing is written after it).
class TextFileWriter {
public:
    explicit TextFileWriter(const std::string& fileName);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    bool WriteLine(const std::string& line);
    // Closes the file; an error on closing is not reported.
    void Close();

private:
    std::unique_ptr<FileHandle> m_file;
    bool m_failed = false;
};

} // namespace sys
