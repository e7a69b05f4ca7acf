// Opening files: what the decoder reports about each kind of stream, and the
// files it must refuse.
#include "engine/file_stream.h"
#include "engine/open_audio.h"
#include "engine/player.h"
#include "material.h"
#include "test_sink.h"
#include "wave_file.h"
#include <gtest/gtest.h>
#include <mpg123.h>

using namespace decoder;

namespace {

// Sets up mpg123 before main and so before the first player.
struct Init {
    Init() { mpg123_init(); }
} init;

// Length in ms of a reference decode.
int32_t RefMs(const std::string& ref) {
    const WaveFile w = ReadWave(Material(ref));
    // 176400 frames at 44100 Hz give 4000 ms; a part of a millisecond is dropped. An unreadable
    // reference gives -1, which no opened stream reports as its length, so the test fails instead
    // of passing by chance.
    return w.ok ? int32_t(int64_t(w.Frames()) * 1000 / w.rate) : -1;
}

struct OpenCase {
    const char* file;
    const char* ref; // reference decode whose length the stream must have
    // Layer is 0 for PCM. Mode follows the MPEG header: 0 stereo, 1 joint stereo, 2 dual channel,
    // 3 mono.
    int32_t frequency, layer, mode;
    // Equal bounds ask for an exact rate, and a range is left for variable rates. For PCM the rate
    // is computed: 44100 * 2 * 16 = 1411200 for pcm16.wav and 44100 * 8 = 352800 for the mono
    // file.
    int32_t bitrateLow, bitrateHigh;
};

// Several rows share ref_cbr128.wav: tags, junk or a wave header around the same audio must not
// change the length.
const OpenCase kOpenCases[] = {
    {"cbr128.mp3", "ref_cbr128.wav", 44100, 3, 1, 128000, 128000},
    {"cbr128_notag.mp3", "ref_cbr128_notag.wav", 44100, 3, 1, 128000, 128000},
    {"vbr.mp3", "ref_vbr.wav", 44100, 3, 1, 150000, 200000},
    {"vbr_noxing.mp3", "ref_vbr_noxing.wav", 44100, 3, 1, 150000, 200000},
    {"tagged.mp3", "ref_cbr128.wav", 44100, 3, 1, 128000, 128000},
    {"junk.mp3", "ref_cbr128.wav", 44100, 3, 1, 128000, 128000},
    {"mp3_in.wav", "ref_cbr128.wav", 44100, 3, 1, 128000, 128000},
    {"mode_stereo.mp3", "ref_cbr128.wav", 44100, 3, 0, 128000, 128000},
    {"mode_dual.mp3", "ref_cbr128.wav", 44100, 3, 2, 128000, 128000},
    {"mode_mono.mp3", "ref_mode_mono.wav", 44100, 3, 3, 64000, 64000},
    {"mpeg2_22k.mp3", "ref_mpeg2_22k.wav", 22050, 3, 1, 64000, 64000},
    {"mpeg25_8k.mp3", "ref_mpeg25_8k.wav", 8000, 3, 1, 16000, 16000},
    {"layer2.mp2", "ref_layer2.wav", 44100, 2, 0, 192000, 192000},
    {"layer1.mp1", "ref_layer1.wav", 44100, 1, 0, 128000, 128000},
    {"pcm16.wav", "src44.wav", 44100, 0, 0, 1411200, 1411200},
    {"pcm8_mono.wav", "src44mono.wav", 44100, 0, 3, 352800, 352800},
    {"pcm24.wav", "src44.wav", 44100, 0, 0, 2116800, 2116800},
};

// The instantiation below runs under the name Material/OpenFile, apart from the plain tests named
// OpenFile.
class OpenFile : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFile, ReportsStreamFacts) {
    const OpenCase& c = GetParam();
    Player player(TestSinks(std::make_shared<SinkLog>()), nullptr);
    ASSERT_EQ(player.OpenFile(Material(c.file)), DecoderError::None);
    DecoderError error;
    const StreamInfo info = player.Info(error);
    EXPECT_EQ(error, DecoderError::None);
    EXPECT_EQ(info.frequency, c.frequency);
    EXPECT_EQ(info.layer, c.layer);
    EXPECT_EQ(info.mode, c.mode);
    EXPECT_GE(info.bitrate, c.bitrateLow);
    EXPECT_LE(info.bitrate, c.bitrateHigh);
    // Equal to the millisecond, with no tolerance.
    EXPECT_EQ(player.LengthMs(error), RefMs(c.ref));
    EXPECT_EQ(player.Mode(), PlayerMode::Stopped);
}

// googletest takes only letters, digits and underscores in such names, and the file names contain
// dots, hence TestName.
INSTANTIATE_TEST_SUITE_P(Material, OpenFile, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return TestName(info.param.file); });

TEST(OpenFile, RefusesWhatCannotBeDecoded) {
    for (const char* name :
         {"missing.mp3", "folder.mp3", "empty.mp3", "text.mp3", "zeros.mp3", ""}) {
        SCOPED_TRACE(name);
        Player player(TestSinks(std::make_shared<SinkLog>()), nullptr);
        // The empty name reaches the player as it is, without going through Material.
        EXPECT_EQ(player.OpenFile(name[0] ? Material(name) : ""), DecoderError::InputStream);
        EXPECT_EQ(player.Mode(), PlayerMode::Closed);
        DecoderError error;
        // With nothing open the length is 0, and only the error tells this from an empty stream.
        EXPECT_EQ(player.LengthMs(error), 0);
        EXPECT_EQ(error, DecoderError::WrongMode);
    }
}

TEST(OpenFile, ReplacesTheOpenStreamAndRefusalClosesIt) {
    Player player(TestSinks(std::make_shared<SinkLog>()), nullptr);
    ASSERT_EQ(player.OpenFile(Material("mpeg2_22k.mp3")), DecoderError::None);
    // Opens over the open file, with no Close in between; the 44100 below shows that the 22050 Hz
    // stream is gone.
    ASSERT_EQ(player.OpenFile(Material("cbr128.mp3")), DecoderError::None);
    DecoderError error;
    EXPECT_EQ(player.Info(error).frequency, 44100);
    // The old stream is given up even though the new one is refused, so the player ends up closed
    // and not back on cbr128.mp3.
    EXPECT_EQ(player.OpenFile(Material("text.mp3")), DecoderError::InputStream);
    EXPECT_EQ(player.Mode(), PlayerMode::Closed);
}

// A file stream that counts what is read through it.
class CountingStream final : public ByteStream {
public:
    // Owns the file but only refers to the counter, which has to outlive the stream.
    explicit CountingStream(std::unique_ptr<FileStream> f, int64_t& read)
        : m_f(std::move(f)), m_read(read) {}
    int64_t Read(void* b, size_t n) override {
        const int64_t got = m_f->Read(b, n);
        // Failed reads answer below zero and would lower the count.
        if (got > 0) m_read += got;
        return got;
    }
    int64_t Seek(int64_t o, int w) override { return m_f->Seek(o, w); }
    int64_t Size() override { return m_f->Size(); }
    bool Seekable() const override { return true; }
    bool Rewind() override { return m_f->Rewind(); }

private:
    std::unique_ptr<FileStream> m_f;
    int64_t& m_read;
};

TEST(OpenFile, ScansOnlyStreamsWithoutFrameCount) {
    struct Case {
        const char* file;
        bool scans;
    } cases[] = {{"vbr.mp3", false},
                 {"cbr128.mp3", false},
                 {"vbr_noxing.mp3", true},
                 {"cbr128_notag.mp3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared before the source that counts into it, so it is destroyed later.
        int64_t read = 0;
        auto file = FileStream::Open(Material(c.file));
        ASSERT_TRUE(file);
        // Asked before the file is moved into the counting stream.
        const int64_t size = file->Size();
        auto source = OpenAudio(std::make_unique<CountingStream>(std::move(file), read));
        ASSERT_TRUE(source);
        // Nine tenths stand for a walk through the whole file: of 64000 bytes, 57600 or more. The
        // comparison works both ways, so a file with a frame count fails if opening it reads that
        // much.
        EXPECT_EQ(read >= size * 9 / 10, c.scans) << read << " of " << size;
    }
}

} // namespace
