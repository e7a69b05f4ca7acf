// The callback stream's read-ahead: what callers see must be what the
// stream's own callbacks would answer, read for read and seek for seek.
#include "engine/callback_stream.h"
#include "memory_stream.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace decoder;

namespace {

// A stream of numbered bytes served through the callbacks, with faults.
struct ScriptedStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    bool nonseekable = false;
    size_t damagedFrom = SIZE_MAX; // reads stop short there and fail from there on
    int32_t largestRead = std::numeric_limits<int32_t>::max(); // larger asks fail
    int32_t shortest = 0; // answers at most this many bytes a call (0: no limit)
    int32_t extra = 0;    // answers this many bytes more than it read
    bool restartFails = false;
    int reads = 0, seeks = 0;

    explicit ScriptedStream(size_t size) {
        // The step of 7 alone would repeat each 256 bytes; adding i / 251 shifts the pattern, so
        // bytes taken from a wrong place show. Byte 0 is 0, while byte 4096 is 28672 + 16 cut to
        // eight bits, which is 16: a buffer that was not refilled cannot pass for the next one.
        for (size_t i = 0; i < size; ++i)
            bytes.push_back(uint8_t(i * 7 + i / 251));
    }
    static ScriptedStream* Of(void* user) { return static_cast<ScriptedStream*>(user); }
    static void MPEGDLL_CALL Open(void* user, uint8_t* nonseekable, void** context) {
        *nonseekable = Of(user)->nonseekable;
        *context = user;
    }
    static void MPEGDLL_CALL Close(void*, void*) {}
    static void MPEGDLL_CALL Restart(void* user, void*, uint8_t* result) {
        auto* s = Of(user);
        // A failing restart leaves the position where it was, so later reads go on from there.
        if (!s->restartFails) s->at = 0;
        *result = !s->restartFails;
    }
    static void MPEGDLL_CALL Read(void* user, void*, void* buffer, int32_t toRead, int32_t* read,
                                  uint8_t* result) {
        auto* s = Of(user);
        // Counted before the faults are looked at, so refused reads count as well.
        ++s->reads;
        // Refuses without touching the position or the byte count. A caller has to look at the
        // result before the count.
        if (s->at >= s->damagedFrom || toRead > s->largestRead) {
            *result = 0;
            return;
        }
        // The check above keeps the last difference from wrapping. With damage from 1000 and the
        // position at 900, an ask for 200 gives 100 bytes, and the read after it fails. At the end
        // of the bytes n is 0 and the call still succeeds, which is how the end differs from a
        // failure.
        size_t n = std::min({size_t(toRead), s->bytes.size() - s->at, s->damagedFrom - s->at});
        if (s->shortest > 0) n = std::min(n, size_t(s->shortest));
        std::memcpy(buffer, s->bytes.data() + s->at, n);
        s->at += n;
        *read = int32_t(n) + s->extra;
        *result = 1;
    }
    static void MPEGDLL_CALL Seek(void* user, void*, int32_t distance, int32_t method,
                                  int32_t* result) {
        auto* s = Of(user);
        // Counts the seeks that fail too, since the answer is worked out afterwards.
        ++s->seeks;
        *result = SeekWithin(s->at, s->bytes.size(), s->nonseekable, distance, method);
    }
    static void MPEGDLL_CALL Size(void* user, void*, int32_t* result) {
        *result = int32_t(Of(user)->bytes.size());
    }
    // Hands out this as the user pointer, so the object must stay in place for as long as a stream
    // made from these callbacks is used.
    StreamCallbacks Callbacks() { return {&Open, &Close, &Restart, &Read, &Seek, &Size, this}; }
};

// The stream without a buffer: one callback for each call, as the decoder
// would see the callbacks themselves.
class DirectStream {
public:
    explicit DirectStream(ScriptedStream& s) : m_s(s) {
        // Whether the stream can seek is asked once, here; changing the flag in the script
        // afterwards has no effect on this reader.
        m_s.Open(&m_s, &m_nonseekable, &m_context);
    }
    int64_t Read(void* buffer, size_t size) {
        int32_t got = 0;
        uint8_t ok = 0;
        m_s.Read(&m_s, m_context, buffer, int32_t(size), &got, &ok);
        // Three answers become -1: a failed call, a negative count and a count above what was
        // asked. With extra = 1, an ask for 10 is answered with 11 and so fails.
        return !ok || got < 0 || size_t(got) > size ? -1 : got;
    }
    int64_t Seek(int64_t offset, int origin) {
        if (m_nonseekable) return -1;
        int32_t result = -1;
        // The offset is cut to 32 bits here. The 5000000000 of the failing seeks becomes
        // 705032704, still far beyond that stream's 5000 bytes.
        m_s.Seek(&m_s, m_context, int32_t(offset), origin, &result);
        return result < 0 ? -1 : result;
    }
    bool Rewind() {
        // A seekable stream goes back by a seek to 0; the restart callback serves just the streams
        // that cannot seek.
        if (!m_nonseekable) return Seek(0, 0) == 0;
        uint8_t ok = 0;
        m_s.Restart(&m_s, m_context, &ok);
        return ok != 0;
    }

private:
    ScriptedStream& m_s;
    uint8_t m_nonseekable = 0;
    void* m_context = nullptr;
};

// One step: read n bytes ('r'), seek ('s' with an origin), rewind ('w').
struct Step {
    char op;
    // The byte count of a read or the offset of a seek; a rewind ignores it.
    int64_t n;
    // 0 counts from the start, 1 from the current position and 2 from the end. The step {'s', 0,
    // 1} therefore moves nothing and tells the position.
    int origin = 0;
};

// Runs the steps on a stream and writes each answer, with the bytes read.
template <class Stream>
std::vector<std::string> RunSteps(Stream& stream, const std::vector<Step>& steps) {
    std::vector<std::string> answers;
    for (const Step& step : steps) {
        std::string answer;
        if (step.op == 'r') {
            // One byte more than asked, filled with 0xee: if it has changed after the read, the
            // stream wrote beyond the caller's buffer.
            std::vector<uint8_t> buffer(size_t(step.n) + 1, 0xee);
            const int64_t got = stream.Read(buffer.data(), size_t(step.n));
            answer = "read " + std::to_string(got);
            // The bytes go into the answer itself, so a right count with wrong data still differs
            // from the reference.
            if (got > 0) answer += " " + std::string(buffer.begin(), buffer.begin() + got);
            if (buffer[size_t(step.n)] != 0xee) answer += " past the end";
        } else if (step.op == 's') {
            answer = "seek " + std::to_string(stream.Seek(step.n, step.origin));
        } else {
            answer = stream.Rewind() ? "rewound" : "not rewound";
        }
        answers.push_back(answer);
    }
    return answers;
}

void Compare(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    // Stops here on different lengths, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Only the head of the answer, so that a mismatch stays readable.
        EXPECT_EQ(got[i].substr(0, 24), want[i].substr(0, 24)) << "step " << i;
        // Compares the whole answers, but as a bool: a mismatch in a read of 5000 bytes must not
        // print them all.
        EXPECT_TRUE(got[i] == want[i]) << "step " << i << ": other bytes";
    }
}

struct Case {
    const char* what;
    size_t size;
    // Run on both the direct and the buffered stream, so the two meet the same faults.
    void (*setUp)(ScriptedStream&);
    std::vector<Step> steps;
};

// Many numbers lie around the read-ahead of 4096 bytes. After a read at 100, the buffer can reach
// up to position 4196, so the seek to 4197 is the first one outside it. Reads of 4095 and 4097
// bytes fall on both sides of a whole buffer.
const Case kCases[] = {
    {"small reads and tells before any seek",
     10000,
     [](ScriptedStream&) {},
     {{'r', 1}, {'r', 1}, {'s', 0, 1}, {'r', 10}, {'s', -3, 1}, {'r', 4}, {'s', 0, 1}}},
    {"seeks inside and outside what was read ahead",
     10000,
     [](ScriptedStream&) {},
     {{'s', 100, 0},  {'r', 3},        {'s', 4197, 0}, {'r', 3},      {'s', 100, 0}, {'r', 3},
      {'s', 2000, 0}, {'r', 5},        {'s', 50, 0},   {'r', 5},      {'s', 0, 1},   {'s', 4000, 1},
      {'r', 8},       {'s', -9000, 1}, {'r', 2},       {'s', -20, 2}, {'r', 30},     {'r', 1},
      {'s', 0, 1},    {'s', 0, 0},     {'r', 2}}},
    {"reads across the end of the buffer, and large reads",
     20000,
     [](ScriptedStream&) {},
     {{'s', 0, 0},
      {'r', 4000},
      {'r', 200},
      {'s', 0, 1},
      {'r', 5000},
      {'s', 0, 1},
      {'r', 4095},
      {'r', 4097},
      {'s', 0, 1},
      {'s', -6000, 1},
      {'r', 100}}},
    {"end of the stream",
     300,
     [](ScriptedStream&) {},
     {{'r', 100},
      {'r', 250},
      {'r', 1},
      {'r', 1},
      {'s', 0, 1},
      {'s', -1, 1},
      {'r', 5},
      {'r', 5},
      {'s', 0, 0},
      {'r', 1},
      {'s', 301, 0},
      {'r', 1}}},
    {"failing seeks leave the position",
     5000,
     [](ScriptedStream&) {},
     {{'r', 10},
      {'s', -1, 0},
      {'r', 2},
      {'s', 6000, 0},
      {'r', 2},
      {'s', -100, 1},
      {'s', 1, 2},
      {'s', 0, 1},
      {'r', 3},
      {'s', 7, 3},
      {'s', 5000000000, 0},
      {'r', 1}}},
    {"rewinds",
     9000,
     [](ScriptedStream&) {},
     {{'r', 7}, {'w', 0}, {'r', 7}, {'s', 8000, 0}, {'r', 7}, {'w', 0}, {'r', 3}, {'s', 0, 1}}},
    {"a damaged stream stops short, then fails",
     10000,
     [](ScriptedStream& s) { s.damagedFrom = 1000; },
     {{'r', 900},
      {'r', 200},
      {'r', 1},
      {'r', 1},
      {'s', 10, 0},
      {'r', 5},
      {'s', 999, 0},
      {'r', 5},
      {'r', 5}}},
    {"a stream that refuses large reads",
     10000,
     [](ScriptedStream& s) { s.largestRead = 1024; },
     {{'r', 10}, {'r', 1000}, {'r', 2000}, {'s', 0, 1}, {'r', 1}, {'s', 5, 0}, {'r', 6}}},
    // Where a failed read leaves such a stream is its own business: only the
    // failures are compared.
    {"a stream that answers more than asked",
     10000,
     [](ScriptedStream& s) { s.extra = 1; },
     {{'r', 10}, {'r', 5000}}},
    {"a stream that cannot seek",
     10000,
     [](ScriptedStream& s) { s.nonseekable = true; },
     {{'r', 5},
      {'s', 0, 1},
      {'s', 0, 0},
      {'s', 0, 2},
      {'r', 5000},
      {'r', 3},
      {'w', 0},
      {'r', 4},
      {'s', 0, 1}}},
    {"a stream that cannot seek nor restart",
     10000,
     [](ScriptedStream& s) {
         s.nonseekable = true;
         // With both set, the rewind fails and moves nothing: the second read must give bytes 5 to
         // 9, not the first five again.
         s.restartFails = true;
     },
     {{'r', 5}, {'w', 0}, {'r', 5}}},
};

TEST(CallbackStreamReadAhead, AnswersAsTheCallbacksWould) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Two streams with the same bytes, since each reader moves the position of its own.
        ScriptedStream direct(c.size), buffered(c.size);
        c.setUp(direct);
        c.setUp(buffered);
        // Has to follow setUp: the constructor opens the stream and keeps the answer about
        // seeking.
        DirectStream reference(direct);
        const std::vector<std::string> want = RunSteps(reference, c.steps);
        std::unique_ptr<CallbackStream> stream = CallbackStream::Open(buffered.Callbacks());
        ASSERT_TRUE(stream);
        // The answers of the unbuffered reader are the expectation, so the table holds no results
        // and a new case needs just its steps.
        Compare(RunSteps(*stream, c.steps), want);
    }
}

TEST(CallbackStreamReadAhead, SmallReadsTakeOneCallbackForEachBufferful) {
    // 3 * 4096 = 12288 bytes, a whole number of buffers, so the end falls exactly where a buffer
    // runs out.
    ScriptedStream s(3 * CallbackStream::kReadAhead);
    std::unique_ptr<CallbackStream> stream = CallbackStream::Open(s.Callbacks());
    std::vector<uint8_t> got;
    uint8_t byte = 0;
    EXPECT_EQ(stream->Read(nullptr, 0), 0) << "an empty read before the first";
    ASSERT_EQ(stream->Read(&byte, 1), 1);
    got.push_back(byte);
    EXPECT_EQ(stream->Read(nullptr, 0), 0) << "an empty read from the buffer";
    // Stops at anything but one byte; whether that was the true end is settled by comparing the
    // bytes below.
    while (stream->Read(&byte, 1) == 1)
        got.push_back(byte);
    EXPECT_EQ(got, s.bytes);
    // The fourth callback is the one that answers zero bytes. Without read-ahead there would be
    // 12289 calls.
    EXPECT_EQ(s.reads, 4) << "three bufferfuls and the end";
    // Tells and seeks inside the buffer do not reach the stream.
    ASSERT_EQ(stream->Seek(10, 0), 10);
    // Taken after the seek to 10, so what that seek itself cost is left out of the comparison.
    const int seeks = s.seeks;
    ASSERT_EQ(stream->Read(&byte, 1), 1);
    EXPECT_EQ(stream->Seek(0, 1), 11);
    EXPECT_EQ(stream->Seek(-1, 1), 10);
    // 10 + 4096 is the position just behind the last buffered byte. It still counts as inside and
    // needs no callback.
    EXPECT_EQ(stream->Seek(10 + CallbackStream::kReadAhead, 0), 4106);
    EXPECT_EQ(s.seeks, seeks);
}

TEST(CallbackStreamReadAhead, ShortAnswersStillCarryEveryByteInOrder) {
    // One byte at a time, a small odd count, and one byte below and above the read-ahead size, so
    // refills end in the middle of a buffer as well as at its edge.
    for (int32_t shortest : {1, 7, 4095, 4097}) {
        SCOPED_TRACE(shortest);
        ScriptedStream s(15000);
        s.shortest = shortest;
        std::unique_ptr<CallbackStream> stream = CallbackStream::Open(s.Callbacks());
        std::vector<uint8_t> got;
        // Mixes reads served from the buffer with reads as large as the buffer or larger. None is
        // 0, so an answer of 0 can only mean the end.
        const size_t sizes[] = {1, 3, 100, 5000, 4096, 2};
        for (size_t i = 0;; ++i) {
            const size_t want = sizes[i % std::size(sizes)];
            std::vector<uint8_t> buffer(want);
            const int64_t n = stream->Read(buffer.data(), want);
            ASSERT_GE(n, 0);
            // A short answer is allowed; the loop adds what came and asks again.
            ASSERT_LE(n, int64_t(want));
            if (n == 0) break;
            got.insert(got.end(), buffer.begin(), buffer.begin() + n);
            // Once, after a full round of the sizes: the position told must be the count of bytes
            // handed out, not how far the stream was read ahead.
            if (i == 5) {
                ASSERT_EQ(stream->Seek(0, 1), int64_t(got.size()));
            }
        }
        EXPECT_EQ(got, s.bytes);
        EXPECT_EQ(stream->Seek(0, 1), 15000);
    }
}

} // namespace
