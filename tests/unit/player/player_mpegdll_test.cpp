// The component against the real mpegdll.dll under Wine: loaded from a
// folder, playing generated material to PCM files by name and through
// file-backed stream events, with positions, the end, and a second play.
#include "material.h"
#include "quavel_player.h"
#include "sys/file_stream.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace test {
namespace {

// Answers an empty string when the file cannot be opened, because the two iterators then compare
// equal at once. Binary mode keeps the sample bytes free of line-end translation.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder with its own copy of the library, made once.
const std::string& LibraryFolder() {
    // The lambda runs at the first call only; if it throws, the static stays unset and the next
    // call tries again.
    static const std::string folder = [] {
        const std::string f = Scratch("lib");
        std::filesystem::create_directories(f);
        // The library is taken from the working directory, so the test must be started where
        // mpegdll.dll lies. A copy left by an earlier run is overwritten instead of making
        // copy_file throw.
        std::filesystem::copy_file(std::filesystem::current_path() / "mpegdll.dll",
                                   f + "\\mpegdll.dll",
                                   std::filesystem::copy_options::overwrite_existing);
        return f;
    }();
    return folder;
}

// The stream events over a file stream, as the player window supplies them.
void UseFileStreamEvents(TQuavelPlayer& player, const std::string& fileName) {
    // The open handler creates the FileStream and the close handler deletes it, so each open needs
    // its close. The file name is captured by value because the handlers outlive this call.
    player.OnOpenStream = [fileName](bool& nonseekable, void*& context) {
        context = new sys::FileStream(fileName, sys::FileMode::OpenRead, sys::FileShare::DenyWrite);
        nonseekable = false;
    };
    player.OnCloseStream = [](void* context) { delete static_cast<sys::FileStream*>(context); };
    player.OnRestartStream = [](void* context, bool& res) {
        res = static_cast<sys::FileStream*>(context)->Seek(0, sys::SeekOrigin::Begin) == 0;
    };
    player.OnReadStream = [](void* context, void* buffer, std::int32_t toRead, std::int32_t& read,
                             bool& res) {
        // The result is true whatever the count is: a short read is told by the count alone, not
        // as a failure.
        read = static_cast<std::int32_t>(
            static_cast<sys::FileStream*>(context)->Read(buffer, static_cast<std::size_t>(toRead)));
        res = true;
    };
    player.OnSeekStream = [](void* context, std::int32_t numbytes, std::int32_t moveMethod,
                             std::int32_t& res) {
        // The move method is cast, not mapped, so SeekOrigin must number its origins as the
        // library does.
        res = static_cast<std::int32_t>(static_cast<sys::FileStream*>(context)->Seek(
            numbytes, static_cast<sys::SeekOrigin>(moveMethod)));
    };
    player.OnGetStreamSize = [](void* context, std::int32_t& res) {
        res = static_cast<std::int32_t>(static_cast<sys::FileStream*>(context)->Size());
    };
}

// The parameter chooses the source: true plays through the stream events, false by file name.
class RealDecoder : public ::testing::TestWithParam<bool> {
protected:
    // The timer settings come before LoadDecoder, which is when the polling interval is taken.
    void SetUp() override {
        player.SetPathToDLL(LibraryFolder());
        player.SetUseTimer(true);
        player.SetTimerFreq(50);
        player.SetOutputDevice(TOutputDevice::pcmfile);
        player.OnPosUpdate = [this](std::int32_t pos, std::int32_t len) {
            positions.push_back(pos);
            EXPECT_EQ(len, 4000);
        };
        player.OnPlayEnd = [this](ui::Component&) { ++ends; };
        // Drops the message boxes of earlier tests, so that the check in TearDown sees only those
        // of this one.
        Platform::Get().TakeMessageBoxes();
    }
    void TearDown() override {
        // Unloading comes first, so that an error raised by it is still caught by the check below.
        player.UnloadDecoder();
        EXPECT_TRUE(Platform::Get().TakeMessageBoxes().empty()) << "no error reached the framework";
    }

    // Plays to the end and answers what was written.
    std::string PlayToTheEnd(int expectedEnds) {
        // Only the positions start anew; the count of ends runs on through the test, which is why
        // the second play expects 2.
        positions.clear();
        player.Play();
        // A PCM file is written as fast as the library decodes: the track
        // may be done before the start's own tick, whose report then comes
        // with the end, and a report may lag behind the end it comes with.
        EXPECT_EQ(positions.size(), 1u) << "the start reports at once";
        EXPECT_TRUE(Platform::Get().RunUntil([&] { return ends == expectedEnds; }, 30000));
        for (std::size_t i = 1; i < positions.size(); ++i)
            EXPECT_LE(positions[i - 1], positions[i]) << i;
        EXPECT_LE(positions.back(), 4000);
        // Asked of the component directly, since the last report may lag behind the end.
        EXPECT_EQ(player.GetCurrentPos(), 4000) << "the position at the end";
        EXPECT_FALSE(player.IsPlayEnded()) << "OnPlayEnd took the end";
        return ReadAll(player.OutFilename());
    }

    // The handlers refer to the members below, which are destroyed before the player; unloading in
    // TearDown has ended the polling by then.
    TQuavelPlayer player{nullptr};
    std::vector<std::int32_t> positions;
    int ends = 0;
};

TEST_P(RealDecoder, PlaysAFileToTheEndAndAgainThroughRestart) {
    const bool fromStream = GetParam();
    const std::string source = Material("cbr128.mp3");
    const std::string out = Scratch(fromStream ? "stream.wav" : "file.wav");
    player.SetFromStream(fromStream);
    if (fromStream)
        UseFileStreamEvents(player, source);
    else
        player.SetStreamName(source);
    player.SetOutFilename(out);

    player.LoadDecoder();
    player.OpenStream();
    EXPECT_EQ(player.StreamLength(), 4000);
    EXPECT_EQ(player.GetFrequency(), 44100);
    EXPECT_EQ(player.GetBitrate(), 128000);
    EXPECT_EQ(player.GetStereoMode(), 1) << "joint stereo";

    const std::string first = PlayToTheEnd(1);
    // The count is one ahead of the starts: 2 after the first, 3 after the second.
    EXPECT_EQ(player.PlayedXTimes(), 2);
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    // 4 s of 44100 frames of 4 bytes are 705600 bytes; a tenth is allowed to be missing, so the
    // file must exceed 635040.
    EXPECT_GT(first.size(), 4u * 44100 * 4 * 9 / 10) << "about 4 s of 16-bit stereo";

    // With the first file gone, the size compared below can only come from the second play.
    std::filesystem::remove(out);
    const std::string second = PlayToTheEnd(2);
    EXPECT_EQ(player.PlayedXTimes(), 3);
    EXPECT_EQ(second.size(), first.size()) << "Restart plays the whole track again";
}

INSTANTIATE_TEST_SUITE_P(ByNameAndFromStream, RealDecoder, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FromStream" : "ByName");
});

TEST(RealDecoderFailures, AFolderWithoutTheLibraryAndAFileThatIsNoAudio) {
    TQuavelPlayer player(nullptr);
    player.SetPathToDLL(Scratch("empty"));
    try {
        player.LoadDecoder();
        ADD_FAILURE() << "loaded from a folder without the library";
    } catch (const TMPEGError& e) {
        EXPECT_EQ(e.Message(), "Can't load MPEG library");
    }

    // The trailing backslash is deliberate: the other tests give the folder without one, and both
    // forms must load.
    player.SetPathToDLL(LibraryFolder() + "\\");
    player.LoadDecoder();
    // One loaded library serves both names, so a failed open must leave the component fit for the
    // next try.
    for (const char* name : {"text.mp3", "missing.mp3"}) {
        player.SetStreamName(Material(name));
        try {
            player.OpenStream();
            ADD_FAILURE() << name << " opened";
        } catch (const TMPEGError& e) {
            EXPECT_EQ(e.Message(), "Не могу открыть этот файл!") << name;
            EXPECT_EQ(e.ErrorCode(), 0);
        }
        EXPECT_EQ(player.PlayedXTimes(), 0);
    }
    player.UnloadDecoder();
}

} // namespace
} // namespace test
