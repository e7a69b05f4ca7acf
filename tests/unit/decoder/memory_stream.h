/*
 * Serves a file from memory through stream callbacks, so that tests can steer and watch what a
 * decoder reads. The user pointer leads each static callback back to its MemoryStream, and all
 * reads and seeks share the position `at`. Fields set by a test make the stream non-seekable,
 * failing or too generous, while counters record the opens, closes and restarts. The callbacks
 * hold the object's address, so it must outlive their use and must not be moved.
 */
#pragma once
#include "engine/stream_callbacks.h"
#include "material.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// The seek callback's answer for a stream of `size` bytes read at `at`:
// the new position (and `at` moved there), or -1 with `at` left alone.
inline int32_t SeekWithin(size_t& at, size_t size, bool nonseekable, int32_t distance,
                          int32_t method) {
    // Method 0 counts from the start, 1 from the current position, and other values from the end.
    // The sum is made in 64 bits so that it cannot wrap: with size 100, method 2 and distance -128
    // it is -28, which is refused.
    const int64_t base = method == 0 ? 0 : method == 1 ? int64_t(at) : int64_t(size);
    const int64_t to = base + distance;
    // A target equal to `size` is allowed: it is the end, where the next read gives 0 bytes.
    if (nonseekable || to < 0 || to > int64_t(size)) return -1;
    at = size_t(to);
    return int32_t(to);
}

// A file held in memory and served through the six callbacks.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    bool nonseekable = false;
    bool leaveNonseekable = false; // the open callback does not touch the flag
    // Compared with the position before a read, so a read that starts below the limit is still
    // served in full, even across it.
    size_t failReadsAfter = SIZE_MAX;
    int32_t extraRead = 0; // answers more bytes than asked
    int opens = 0, closes = 0, restarts = 0;
    void* contextSeen = nullptr;

    static MemoryStream* Of(void* user) { return static_cast<MemoryStream*>(user); }
    static void MPEGDLL_CALL Open(void* user, uint8_t* nonseekable, void** context) {
        auto* s = Of(user);
        ++s->opens;
        if (!s->leaveNonseekable) *nonseekable = s->nonseekable;
        *context = s;
    }
    static void MPEGDLL_CALL Close(void* user, void* context) {
        ++Of(user)->closes;
        Of(user)->contextSeen = context;
    }
    static void MPEGDLL_CALL Restart(void* user, void*, uint8_t* result) {
        // Rewinds without asking `nonseekable`, since this is the way back for a stream that
        // cannot seek.
        Of(user)->at = 0;
        ++Of(user)->restarts;
        *result = 1;
    }
    static void MPEGDLL_CALL Read(void* user, void* context, void* buffer, int32_t toRead,
                                  int32_t* read, uint8_t* result) {
        auto* s = Of(user);
        // A context other than the one Open handed out also fails the read, so a caller that loses
        // it is noticed.
        if (context != s || s->at >= s->failReadsAfter) {
            *result = 0;
            return;
        }
        // At the end n is 0 and the read still succeeds: the end of the data is told by the count,
        // not by the result.
        const size_t n = std::min(size_t(toRead), s->bytes.size() - s->at);
        std::memcpy(buffer, s->bytes.data() + s->at, n);
        s->at += n;
        *read = int32_t(n) + s->extraRead;
        *result = 1;
    }
    static void MPEGDLL_CALL Seek(void* user, void*, int32_t distance, int32_t method,
                                  int32_t* result) {
        auto* s = Of(user);
        *result = SeekWithin(s->at, s->bytes.size(), s->nonseekable, distance, method);
    }
    static void MPEGDLL_CALL Size(void* user, void*, int32_t* result) {
        *result = int32_t(Of(user)->bytes.size());
    }

    explicit MemoryStream(const std::string& file) {
        std::ifstream in(Material(file), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    decoder::StreamCallbacks Callbacks() {
        return {&Open, &Close, &Restart, &Read, &Seek, &Size, this};
    }
};
