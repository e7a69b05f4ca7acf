/*
 * Owns the open file in m_file; a null handle means refused or closed, and WriteLine then answers
 * false.
 */
#include "sys/text_file_writer.h"

#include "sys/services.h"

namespace sys {

TextFileWriter::TextFileWriter(const std::string& fileName) {
    if (!fileName.empty())
        m_file = CurrentServices().Files().Open(fileName, FileMode::Create, FileShare::DenyWrite);
}

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::WriteLine(const std::string& line) {
    if (!m_file || m_failed) return false;
    std::string bytes = line + "\r\n";
    std::optional<std::size_t> put = m_file->Write(bytes.data(), bytes.size());
    // A short write counts as a failure too, and m_failed stays set for the writer's life.
    m_failed = !put || *put != bytes.size();
    return !m_failed;
}

void TextFileWriter::Close() {
    m_file.reset();
}

} // namespace sys
