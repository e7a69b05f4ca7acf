#include "callback_stream.h"

#include <limits>

namespace decoder {

std::unique_ptr<CallbackStream> CallbackStream::Open(const StreamCallbacks& callbacks) {
    if (!callbacks.open || !callbacks.read) return nullptr;
    std::unique_ptr<CallbackStream> stream(new CallbackStream(callbacks));
    std::uint8_t nonseekable = 0;
    callbacks.open(callbacks.user, &nonseekable, &stream->m_context);
    stream->m_seekable = nonseekable == 0 && callbacks.seek != nullptr;
    return stream;
}

CallbackStream::~CallbackStream() {
    if (m_cb.close) m_cb.close(m_cb.user, m_context);
}

std::int64_t CallbackStream::Read(void* buffer, std::size_t size) {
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

std::int64_t CallbackStream::Seek(std::int64_t offset, int origin) {
    if (!m_seekable || origin < 0 || origin > 2) return -1;
    if (offset < std::numeric_limits<std::int32_t>::min() ||
        offset > std::numeric_limits<std::int32_t>::max())
        return -1;
    std::int32_t result = -1;
    m_cb.seek(m_cb.user, m_context, static_cast<std::int32_t>(offset), origin, &result);
    return result < 0 ? -1 : result;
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
    return ok != 0;
}

} // namespace decoder
