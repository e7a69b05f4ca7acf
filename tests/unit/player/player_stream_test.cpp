// Stream mode: what Open hands the library, and the six callbacks as the
// library calls them, with and without handlers and with handlers that raise.
#include "mpegdll.h"
#include "player_fixture.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace test {
namespace {

using OpenProc = MpegDllOpenProc;
using CloseProc = MpegDllCloseProc;
using RestartProc = MpegDllRestartProc;
using ReadProc = MpegDllReadProc;
using SeekProc = MpegDllSeekProc;
using SizeProc = MpegDllSizeProc;

// The library's side of the six callbacks that Open received.
class StreamTest : public PlayerTest {
protected:
    // Keeps what the scripted decoder received at Open. CallAll works from this copy, so it must
    // run after this method, and a later OpenStream does not refresh it.
    void OpenInStreamMode() {
        Load();
        player.SetFromStream(true);
        player.SetStreamName("");
        player.OpenStream();
        s = decoder.Stream();
    }

    // The callbacks arrive as plain pointers, so F must be exactly the type the component's
    // function has; a wrong one compiles and makes the call undefined.
    template <class F> F As(void* p) { return reinterpret_cast<F>(p); }

    // What the library sees after each callback, starting from `initial`
    // in every Boolean and number it passes.
    struct Seen {
        void* context;
        // The library's Booleans are single bytes. Held as numbers, they let a test tell an
        // untouched 7 from a true written as 1.
        std::uint8_t nonseekable, restarted, readOk;
        std::int32_t bytesRead, seekTo, size;
        std::string bytes;
        // Lets a test compare all the results in one expectation, field by field.
        bool operator==(const Seen&) const = default;
    };
    // Open must come first, since the context it leaves is passed to all the others, and close
    // last. Each result is seeded before its call, so an unchanged seed shows that nothing was
    // written.
    Seen CallAll(std::uint8_t initialBoolean, std::int32_t initialNumber) {
        Seen seen{};
        // A mark that is compared but never dereferenced; it shows whether the open callback wrote
        // a context.
        seen.context = reinterpret_cast<void*>(0x1234);
        seen.nonseekable = initialBoolean;
        As<OpenProc>(s.open)(s.user, &seen.nonseekable, &seen.context);
        seen.restarted = initialBoolean;
        As<RestartProc>(s.restart)(s.user, seen.context, &seen.restarted);
        // Eight zeroed bytes for a read of at most five leave a zero at the end, so the buffer can
        // be taken as a C string below.
        char buffer[8] = {};
        seen.readOk = initialBoolean;
        seen.bytesRead = initialNumber;
        As<ReadProc>(s.read)(s.user, seen.context, buffer, 5, &seen.bytesRead, &seen.readOk);
        seen.bytes = buffer;
        seen.seekTo = initialNumber;
        // 100 and 1 differ, so a handler that combines them shows whether they arrived in the
        // right order.
        As<SeekProc>(s.seek)(s.user, seen.context, 100, 1, &seen.seekTo);
        seen.size = initialNumber;
        As<SizeProc>(s.size)(s.user, seen.context, &seen.size);
        As<CloseProc>(s.close)(s.user, seen.context);
        return seen;
    }

    ScriptedDecoder::StreamArgs s;
};

TEST_F(StreamTest, OpenHandsTheLibraryTheCallbacksAndTheComponent) {
    OpenInStreamMode();
    EXPECT_EQ(decoder.Calls(), "Open(null,1,callbacks) GetLength") << "no stream name needed";
    for (void* callback : {s.open, s.close, s.restart, s.read, s.seek, s.size})
        EXPECT_NE(callback, nullptr);
    EXPECT_EQ(s.user, &player);

    // Opening by name again must hand over neither the callbacks nor the component, so nothing of
    // the stream mode may linger.
    player.SetFromStream(false);
    player.SetStreamName("a.mp3");
    player.OpenStream();
    EXPECT_EQ(decoder.Stream().user, nullptr);
    EXPECT_EQ(decoder.Stream().read, nullptr);
}

TEST_F(StreamTest, WithoutHandlersEveryCallbackAnswersItsDefault) {
    OpenInStreamMode();
    // From seeds 7 and 55: the context becomes null, restart and read answer 0, seek and size
    // answer -1, while nonseekable keeps its 7 and the count its 55.
    EXPECT_EQ(CallAll(7, 55), (Seen{nullptr, 7, 0, 0, 55, -1, -1, ""}))
        << "Nonseekable and the count read are not touched";
}

TEST_F(StreamTest, HandlersGetTheLibrarysArgumentsAndWriteItsResults) {
    int context = 0;
    std::vector<std::string> log;
    player.OnOpenStream = [&](bool& nonseekable, void*& ctx) {
        // Records the value on entry, because the library's byte has to reach the handler before
        // the handler changes it.
        log.push_back(std::string("open ") + (nonseekable ? "1" : "0"));
        nonseekable = false;
        ctx = &context;
    };
    player.OnRestartStream = [&](void* ctx, bool& res) {
        EXPECT_EQ(ctx, &context);
        res = true;
    };
    player.OnReadStream = [&](void* ctx, void* buffer, std::int32_t toRead, std::int32_t& read,
                              bool& res) {
        EXPECT_EQ(ctx, &context);
        log.push_back("read " + std::to_string(toRead));
        // Fewer bytes than the five asked for, so the count must come from the handler and not
        // from the request.
        std::memcpy(buffer, "ID3", 3);
        read = 3;
        res = true;
    };
    player.OnSeekStream = [&](void* ctx, std::int32_t numbytes, std::int32_t moveMethod,
                              std::int32_t& res) {
        EXPECT_EQ(ctx, &context);
        // With 100 and 1 this gives 100 * 10 + 1 = 1001, a number that swapped arguments would not
        // give.
        res = numbytes * 10 + moveMethod;
    };
    player.OnGetStreamSize = [&](void* ctx, std::int32_t& res) {
        EXPECT_EQ(ctx, &context);
        res = 4096;
    };
    player.OnCloseStream = [&](void* ctx) {
        EXPECT_EQ(ctx, &context);
        log.push_back("close");
    };
    OpenInStreamMode();
    EXPECT_EQ(CallAll(1, 55), (Seen{&context, 0, 1, 1, 3, 1001, 4096, "ID3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "read 5", "close"}));
}

// Having a handler that writes nothing differs from having none: the context stays 0x1234 where it
// would become null, and seek and size keep 55 where they would answer -1. The byte 7 must not be
// turned into 1 either.
TEST_F(StreamTest, HandlersThatLeaveAResultAloneLeaveTheLibrarysValue) {
    player.OnOpenStream = [](bool&, void*&) {};
    player.OnRestartStream = [](void*, bool&) {};
    player.OnReadStream = [](void*, void*, std::int32_t, std::int32_t&, bool&) {};
    player.OnSeekStream = [](void*, std::int32_t, std::int32_t, std::int32_t&) {};
    player.OnGetStreamSize = [](void*, std::int32_t&) {};
    OpenInStreamMode();
    EXPECT_EQ(CallAll(7, 55), (Seen{reinterpret_cast<void*>(0x1234), 7, 7, 7, 55, 55, 55, ""}));
}

TEST_F(StreamTest, AHandlerThatRaisesEndsAsTheDefault) {
    int context = 0;
    player.OnOpenStream = [&](bool& nonseekable, void*& ctx) {
        // Written before the throw on purpose: the results of a handler that fails are discarded,
        // so the library still gets a null context and its own nonseekable value.
        ctx = &context;
        nonseekable = false;
        throw TMPEGError("open failed");
    };
    player.OnRestartStream = [](void*, bool& res) {
        res = true;
        throw std::runtime_error("restart failed");
    };
    player.OnReadStream = [](void*, void*, std::int32_t, std::int32_t&, bool& res) {
        res = true;
        // Not a std::exception, so the callback has to catch everything; no exception may pass
        // into the library's code.
        throw 42;
    };
    player.OnSeekStream = [](void*, std::int32_t, std::int32_t, std::int32_t&) {
        throw std::runtime_error("seek failed");
    };
    player.OnGetStreamSize = [](void*, std::int32_t&) { throw std::runtime_error("size failed"); };
    player.OnCloseStream = [](void*) { throw std::runtime_error("close failed"); };
    OpenInStreamMode();
    // The same answers as with no handlers at all, apart from the seed 1 for the Booleans. The
    // failing close has no result and simply returns.
    EXPECT_EQ(CallAll(1, 55), (Seen{nullptr, 1, 0, 0, 55, -1, -1, ""}));
}

// Each handler clears its own event first and then uses its captured label, which is destroyed
// with the handler. The callback must therefore keep the running handler alive until it returns.
TEST_F(StreamTest, HandlersThatUnhookThemselvesRunToTheirEnd) {
    // A label too long to be stored in place: the handlers live on the heap.
    const std::string label = "a stream handler with a label too long for the small buffer";
    std::vector<std::string> log;
    int context = 0;
    // The label is captured by value so that it belongs to the handler; captured by reference it
    // would outlive it and prove nothing.
    player.OnOpenStream = [&, label](bool&, void*& ctx) {
        player.OnOpenStream = nullptr;
        ctx = &context;
        log.push_back("open " + label);
    };
    player.OnRestartStream = [&, label](void*, bool& res) {
        player.OnRestartStream = nullptr;
        res = true;
        log.push_back("restart " + label);
    };
    player.OnReadStream = [&, label](void*, void*, std::int32_t, std::int32_t& read, bool& res) {
        player.OnReadStream = nullptr;
        read = 0;
        res = true;
        log.push_back("read " + label);
    };
    player.OnSeekStream = [&, label](void*, std::int32_t, std::int32_t, std::int32_t& res) {
        player.OnSeekStream = nullptr;
        res = 0;
        log.push_back("seek " + label);
    };
    player.OnGetStreamSize = [&, label](void*, std::int32_t& res) {
        player.OnGetStreamSize = nullptr;
        res = 1;
        log.push_back("size " + label);
    };
    player.OnCloseStream = [&, label](void*) {
        player.OnCloseStream = nullptr;
        log.push_back("close " + label);
    };
    OpenInStreamMode();
    EXPECT_EQ(CallAll(0, 55), (Seen{&context, 0, 1, 1, 0, 0, 1, ""}));
    EXPECT_EQ(log, (std::vector<std::string>{"open " + label, "restart " + label, "read " + label,
                                             "seek " + label, "size " + label, "close " + label}));
    // A second round through the same callbacks, now without handlers, falls back to the defaults:
    // the callbacks look the events up at each call, not once at Open.
    EXPECT_EQ(CallAll(0, 55), (Seen{nullptr, 0, 0, 0, 55, -1, -1, ""})) << "all unhooked now";
}

TEST_F(StreamTest, TheLibrarysThreadMayReadWhileTheOwnerPolls) {
    // Atomic because the handler runs on the library's thread, while the owner polls on this one.
    std::atomic<int> reads{0};
    player.OnReadStream = [&](void*, void*, std::int32_t toRead, std::int32_t& read, bool& res) {
        read = toRead;
        res = true;
        ++reads;
    };
    OpenInStreamMode();
    player.Play();
    std::thread library([&] {
        char buffer[16];
        for (int i = 0; i < 200; ++i) {
            std::int32_t read = 0;
            std::uint8_t ok = 0;
            // A null context will do, since this handler does not look at it; it claims all 16
            // bytes as read without writing any.
            As<ReadProc>(s.read)(s.user, nullptr, buffer, 16, &read, &ok);
            EXPECT_EQ(ok, 1);
        }
    });
    // Runs the owner's polls while the reads go on, so that the two threads use the component at
    // the same time.
    for (int i = 0; i < 50; ++i)
        Advance(500);
    // Only after the join is the count final, and the thread uses the fixture's callbacks until
    // then.
    library.join();
    EXPECT_EQ(reads, 200);
}

} // namespace
} // namespace test
