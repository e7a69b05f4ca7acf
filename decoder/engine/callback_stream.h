#pragma once

#include "byte_stream.h"
#include "stream_callbacks.h"

#include <cstdint>
#include <memory>

namespace decoder {

// A stream read through the caller's callbacks. Open calls OpenProc once; the
// destructor calls CloseProc once. Whatever the callbacks answer is checked:
// counts outside what was asked count as failures.
//
// Small reads are served from a read-ahead buffer, so that the decoder's byte
// by byte resync costs one callback per few KB instead of one per byte. The
// answers stay those of the stream itself: positions count the bytes handed
// out, not the bytes read ahead, and a seek that leaves the buffered range
// goes to the stream.
class CallbackStream final : public ByteStream {
public:
    static constexpr std::size_t kReadAhead = 4096;

    // Null when OpenProc or ReadProc is missing.
    static std::unique_ptr<CallbackStream> Open(const StreamCallbacks& callbacks);
    ~CallbackStream() override;

    std::int64_t Read(void* buffer, std::size_t size) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override;
    bool Seekable() const override { return m_seekable; }
    bool Rewind() override;

private:
    explicit CallbackStream(const StreamCallbacks& callbacks) : m_cb(callbacks) {}
    // One call of ReadProc: the count, or -1 on failure.
    std::int64_t ReadCallback(void* buffer, std::size_t size);
    std::int64_t SeekCallback(std::int64_t offset, int origin);
    std::size_t Buffered() const { return m_end - m_next; }
    void DropBuffer() { m_next = m_end = 0; }

    StreamCallbacks m_cb;
    void* m_context = nullptr;
    bool m_seekable = true;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_next = 0; // first byte not yet handed out
    std::size_t m_end = 0;  // end of the bytes read ahead
    // The stream's position of m_buffer[0], once a seek has told it (-1 before).
    std::int64_t m_bufferAt = -1;
};

} // namespace decoder
