/*
 * Writes a 44-byte header followed by raw samples. Create puts down a header with a data size of
 * 0, Write appends samples and counts their bytes, and Close goes back to the start to write the
 * header again with the final size. The destructor closes too, so a sink that is simply dropped
 * still gets its sizes.
 */
#include "pcm_file_sink.h"

namespace decoder {
namespace {

void Put16(std::uint8_t*& p, std::uint32_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t*& p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

} // namespace

std::unique_ptr<PcmFileSink> PcmFileSink::Create(const std::string& name,
                                                 const AudioFormat& format) {
    if (name.empty()) return nullptr;
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return nullptr;
    std::unique_ptr<PcmFileSink> sink(new PcmFileSink(file, format));
    sink->WriteHeader(0);
    return sink;
}

PcmFileSink::~PcmFileSink() {
    Close();
}

void PcmFileSink::WriteHeader(std::uint32_t dataBytes) {
    std::uint8_t header[44];
    std::uint8_t* p = header;
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(m_format.channels) * 2;
    for (char c : {'R', 'I', 'F', 'F'})
        *p++ = static_cast<std::uint8_t>(c);
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 44 - 8 = 36.
    Put32(p, 36 + dataBytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        *p++ = static_cast<std::uint8_t>(c);
    Put32(p, 16);
    Put16(p, 1);
    Put16(p, static_cast<std::uint32_t>(m_format.channels));
    Put32(p, static_cast<std::uint32_t>(m_format.rate));
    Put32(p, static_cast<std::uint32_t>(m_format.rate) * blockAlign);
    Put16(p, blockAlign);
    Put16(p, 16);
    for (char c : {'d', 'a', 't', 'a'})
        *p++ = static_cast<std::uint8_t>(c);
    Put32(p, dataBytes);
    std::fwrite(header, 1, sizeof header, m_file);
}

void PcmFileSink::Write(const std::int16_t* frames, std::size_t count) {
    if (!m_file) return;
    const std::size_t bytes = count * static_cast<std::size_t>(m_format.channels) * 2;
    // Samples are stored little-endian, which is the byte order of every target we build for.
    // The header counts what reached the file, so that a full disk leaves a
    // file that is short but true.
    const std::size_t written = std::fwrite(frames, 1, bytes, m_file);
    // Counts whole frames only: in stereo, at 4 bytes a frame, 4098 bytes written add 4096.
    m_dataBytes += written - written % (static_cast<std::size_t>(m_format.channels) * 2);
    m_played += static_cast<std::int64_t>(count);
}

void PcmFileSink::Close() {
    if (!m_file) return;
    // The header stores 36 + data in 32 bits, so data is held at 4294967259 to keep that sum from
    // wrapping.
    const std::uint64_t limit = 0xFFFFFFFFull - 36;
    const std::uint32_t data =
        static_cast<std::uint32_t>(m_dataBytes > limit ? limit : m_dataBytes);
    if (std::fseek(m_file, 0, SEEK_SET) == 0) WriteHeader(data);
    std::fclose(m_file);
    m_file = nullptr;
}

} // namespace decoder
