#pragma once

#include "byte_stream.h"
#include "stream_callbacks.h"

#include <memory>

namespace decoder {

// A stream read through the caller's callbacks. Open calls OpenProc once; the
// destructor calls CloseProc once. Whatever the callbacks answer is checked:
// counts outside what was asked count as failures.
class CallbackStream final : public ByteStream {
public:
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
    StreamCallbacks m_cb;
    void* m_context = nullptr;
    bool m_seekable = true;
};

} // namespace decoder
