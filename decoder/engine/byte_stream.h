#pragma once

#include <cstddef>
#include <cstdint>

namespace decoder {

// A source of bytes for the decoder: a file or the caller's stream callbacks.
// Used by one thread at a time.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Reads up to size bytes; answers the count (0 at the end) or -1 on failure.
    virtual std::int64_t Read(void* buffer, std::size_t size) = 0;
    // Moves like lseek (origin 0 start, 1 current, 2 end); answers the new position or -1.
    virtual std::int64_t Seek(std::int64_t offset, int origin) = 0;
    // The size in bytes, or -1 when it cannot be told.
    virtual std::int64_t Size() = 0;
    virtual bool Seekable() const = 0;
    // Back to the start for a stream that cannot seek; true on success.
    virtual bool Rewind() = 0;
};

} // namespace decoder
