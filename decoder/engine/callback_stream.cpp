#include "callback_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace decoder {

std::unique_ptr<CallbackStream> CallbackStream::Open(const StreamCallbacks& callbacks) {
    if (!callbacks.open || !callbacks.read) return nullptr;
    std::unique_ptr<CallbackStream> stream(new CallbackStream(callbacks));
    stream->m_buffer.reset(new std::uint8_t[kReadAhead]());
    std::uint8_t nonseekable = 0;
    callbacks.open(callbacks.user, &nonseekable, &stream->m_context);
    stream->m_seekable = nonseekable == 0 && callbacks.seek != nullptr;
    return stream;
}

CallbackStream::~CallbackStream() {
    if (m_cb.close) m_cb.close(m_cb.user, m_context);
}

std::int64_t CallbackStream::ReadCallback(void* buffer, std::size_t size) {
    const std::int32_t ask = static_cast<std::int32_t>(
        size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
            ? std::numeric_limits<std::int32_t>::max()
            : size);
    std::int32_t got = 0;
    std::uint8_t ok = 0;
    m_cb.read(m_cb.user, m_context, buffer, ask, &got, &ok);
    if (!ok || got < 0 || got > ask) return -1;
    return got;
}

std::int64_t CallbackStream::Read(void* buffer, std::size_t size) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    // The common case, kept to one test: the decoder's resync reads byte by byte.
    if (size <= m_end - m_next) {
        if (size > 0) std::memcpy(out, m_buffer.get() + m_next, size);
        m_next += size;
        return static_cast<std::int64_t>(size);
    }
    const std::size_t done = Buffered();
    std::memcpy(out, m_buffer.get() + m_next, done);
    m_next = m_end;

    // The buffer is used up: large reads go straight to the caller's memory.
    const std::size_t rest = size - done;
    if (m_bufferAt >= 0) m_bufferAt += static_cast<std::int64_t>(m_end);
    DropBuffer();
    if (rest >= kReadAhead) {
        const std::int64_t got = ReadCallback(out + done, rest);
        if (got < 0) return done > 0 ? static_cast<std::int64_t>(done) : -1;
        if (m_bufferAt >= 0) m_bufferAt += got;
        return static_cast<std::int64_t>(done) + got;
    }
    const std::int64_t got = ReadCallback(m_buffer.get(), kReadAhead);
    if (got < 0) {
        // Bytes already handed out make a short read; the failure shows on
        // the next call. A stream that refuses the read-ahead is asked for
        // just what the caller wants, as without the buffer.
        if (done > 0) return static_cast<std::int64_t>(done);
        const std::int64_t direct = ReadCallback(out, rest);
        if (direct > 0 && m_bufferAt >= 0) m_bufferAt += direct;
        return direct;
    }
    m_end = static_cast<std::size_t>(got);
    const std::size_t take = std::min(rest, m_end);
    std::memcpy(out + done, m_buffer.get(), take);
    m_next = take;
    return static_cast<std::int64_t>(done + take);
}

std::int64_t CallbackStream::SeekCallback(std::int64_t offset, int origin) {
    if (offset < std::numeric_limits<std::int32_t>::min() ||
        offset > std::numeric_limits<std::int32_t>::max())
        return -1;
    std::int32_t result = -1;
    m_cb.seek(m_cb.user, m_context, static_cast<std::int32_t>(offset), origin, &result);
    return result < 0 ? -1 : result;
}

std::int64_t CallbackStream::Seek(std::int64_t offset, int origin) {
    if (!m_seekable || origin < 0 || origin > 2) return -1;
    if (offset < std::numeric_limits<std::int32_t>::min() ||
        offset > std::numeric_limits<std::int32_t>::max())
        return -1;
    // Inside the bytes read ahead, the buffer answers.
    if (m_bufferAt >= 0 && origin != 2) {
        const std::int64_t to =
            origin == 0 ? offset : m_bufferAt + static_cast<std::int64_t>(m_next) + offset;
        if (to >= m_bufferAt && to <= m_bufferAt + static_cast<std::int64_t>(m_end)) {
            m_next = static_cast<std::size_t>(to - m_bufferAt);
            return to;
        }
    }
    // The stream stands past the bytes not yet handed out.
    const std::int64_t distance =
        origin == 1 ? offset - static_cast<std::int64_t>(Buffered()) : offset;
    const std::int64_t result = SeekCallback(distance, origin);
    if (result < 0) return -1; // the stream stays where it was, and so does the buffer
    DropBuffer();
    m_bufferAt = result;
    return result;
}

std::int64_t CallbackStream::Size() {
    if (!m_cb.size) return -1;
    std::int32_t result = -1;
    m_cb.size(m_cb.user, m_context, &result);
    return result < 0 ? -1 : result;
}

bool CallbackStream::Rewind() {
    if (m_seekable) return Seek(0, 0) == 0;
    if (!m_cb.restart) return false;
    std::uint8_t ok = 0;
    m_cb.restart(m_cb.user, m_context, &ok);
    if (ok == 0) return false;
    DropBuffer();
    return true;
}

} // namespace decoder
