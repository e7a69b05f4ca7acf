// mpegdll.dll as a caller sees it: loaded by name, 21 stdcall entries and two
// volume entries found by name, played to PCM files and through wave-out,
// driven into wrong states and given bad input.
#include "material.h"
#include "memory_stream.h"
#include "mpegdll.h"
#include "wait_scale.h"
#include "wave_file.h"
#include "wrong_state_check.h"
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <windows.h>

namespace {

using Fn0 = MpegDllCall;
using Fn1 = std::int32_t(MPEGDLL_CALL*)(std::int32_t);
using OpenFn = MpegDllOpen;
using PlayFn = MpegDllPlay;
using OutputFn = MpegDllSetOutputDevice;

const char* const kEntries[] = MPEGDLL_ENTRY_NAMES;

// Loads the library and looks up its entries as the object is built. `module` has to stay the
// first member, because the initializers of the others use it. An entry that is not found is left
// as a null pointer.
struct Dll {
    HMODULE module = LoadLibraryA("mpegdll.dll");
    FARPROC Get(const char* name) { return module ? GetProcAddress(module, name) : nullptr; }
    template <typename T> T As(const char* name) {
        // The step through void* avoids compiler warnings about casting between unrelated function
        // types.
        return reinterpret_cast<T>(reinterpret_cast<void*>(Get(name)));
    }

    Fn0 init = As<Fn0>("init"), deinit = As<Fn0>("deinit"), Stop = As<Fn0>("Stop"),
        Restart = As<Fn0>("Restart"), Close = As<Fn0>("Close"),
        GetFrequency = As<Fn0>("GetFrequency"), GetBitrate = As<Fn0>("GetBitrate"),
        GetLayer = As<Fn0>("GetLayer"), GetStereoMode = As<Fn0>("GetStereoMode"),
        GetPlayerMode = As<Fn0>("GetPlayerMode"), GetCurrentPos = As<Fn0>("GetCurrentPos"),
        GetLength = As<Fn0>("GetLength"), ResetPlayerMode = As<Fn0>("ResetPlayerMode"),
        LastError = As<Fn0>("LastError");
    Fn1 Pause = As<Fn1>("Pause"), SetPriority = As<Fn1>("SetPriority"), Seek = As<Fn1>("Seek"),
        SetSndDevice = As<Fn1>("SetSndDevice");
    OpenFn Open = As<OpenFn>("Open");
    PlayFn Play = As<PlayFn>("Play");
    OutputFn SetOutputDevice = As<OutputFn>("SetOutputDevice");

    // Opens by file name, which is stream mode 0 and needs no callbacks. The outcome is taken from
    // LastError, not from what Open returns.
    int32_t OpenFile(const std::string& name) {
        Open(name.c_str(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return LastError();
    }
    ~Dll() {
        if (module) {
            // deinit is code inside the module, so it has to run before FreeLibrary unmaps it.
            if (deinit) deinit();
            FreeLibrary(module);
        }
    }
};

bool WaitForEnd(uint8_t& flag) {
    const ULONGLONG end = GetTickCount64() + test::ScaledLimit(15000);
    // The flag is a plain byte that the library sets while this thread waits. The atomic load
    // makes the loop read it afresh each time; the wait gives up after 15 seconds, scaled by
    // ScaledLimit.
    while (!std::atomic_ref<uint8_t>(flag).load()) {
        if (GetTickCount64() >= end) return false;
        Sleep(5);
    }
    return true;
}

TEST(MpegDll, ExportsAllEntriesByName) {
    Dll dll;
    ASSERT_NE(dll.module, nullptr) << GetLastError();
    for (const char* name : kEntries)
        EXPECT_NE(dll.Get(name), nullptr) << name;
}

// The tests compare LastError with plain numbers: 0 is success, 2 a wrong mode or argument, 3 bad
// input, 4 a stream that cannot seek and 5 a device that cannot be had.
TEST(MpegDll, CallsBeforeInitAreInTheWrongMode) {
    Dll dll;
    EXPECT_EQ(dll.GetLength(), 0);
    EXPECT_EQ(dll.LastError(), 2);
    EXPECT_EQ(dll.OpenFile(Material("cbr128.mp3")), 2);
    uint8_t flag = 0;
    EXPECT_NE(dll.Play(0, 0, &flag), 0);
    EXPECT_EQ(dll.LastError(), 2);
    // Only the low byte of the answer is compared, so the upper bits of the returned 32-bit value
    // do not matter.
    EXPECT_EQ(dll.init() & 0xFF, 1);
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.init() & 0xFF, 1) << "a second init is harmless";
}

struct Reference {
    const char* file;
    const char* ref;
    // The frequency is in Hz and the bitrate in bits per second. The mode is compared with the low
    // byte of GetStereoMode.
    int32_t frequency, bitrate /* -1: variable */, layer, mode, lengthMs;
};

class PcmFile : public ::testing::TestWithParam<Reference> {};

TEST_P(PcmFile, MatchesTheReferenceDecode) {
    const Reference& c = GetParam();
    Dll dll;
    ASSERT_EQ(dll.init() & 0xFF, 1);
    ASSERT_EQ(dll.OpenFile(Material(c.file)), 0);
    EXPECT_EQ(dll.GetFrequency(), c.frequency);
    if (c.bitrate < 0) { // variable: the average
        EXPECT_GT(dll.GetBitrate(), 150000);
        EXPECT_LT(dll.GetBitrate(), 200000);
    } else {
        EXPECT_EQ(dll.GetBitrate(), c.bitrate);
    }
    EXPECT_EQ(dll.GetLayer(), c.layer);
    EXPECT_EQ(dll.GetStereoMode() & 0xFF, c.mode);
    EXPECT_EQ(dll.GetLength(), c.lengthMs);
    EXPECT_EQ(dll.LastError(), 0);
    const std::string out = Scratch("dll_out.wav");
    dll.SetPriority(2);
    // Device 2 writes to the named file. It is chosen before Play, which starts the output.
    dll.SetOutputDevice(2, out.c_str());
    EXPECT_EQ(dll.LastError(), 0);
    uint8_t ended = 0;
    ASSERT_EQ(dll.Play(0, 0, &ended), 0);
    ASSERT_TRUE(WaitForEnd(ended));
    // A track that has ended stays in mode 2 until ResetPlayerMode takes it back to 1, the mode of
    // an open track that is not playing.
    EXPECT_EQ(dll.GetPlayerMode(), 2);
    EXPECT_EQ(dll.GetCurrentPos(), c.lengthMs);
    EXPECT_EQ(dll.ResetPlayerMode() & 0xFF, 1);
    EXPECT_EQ(dll.GetPlayerMode(), 1);

    const WaveFile ref = ReadWave(Material(c.ref));
    // The file is read before Close, so it must be complete, header included, by the time the end
    // flag is set.
    const WaveFile got = ReadWave(out);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.declaredDataBytes, got.samples.size() * 2);
    // The length may differ by one frame of 1152 samples. The 90 dB below allow an error of about
    // 1/31600 of the signal's amplitude.
    EXPECT_NEAR(double(got.Frames()), double(ref.Frames()), 1152.0);
    EXPECT_GT(SnrDb(ref, got), 90.0);
    dll.Close();
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.GetPlayerMode(), 0);
}

// Lengths are whole milliseconds, rounded down: 155 frames of 1152 samples are 178560 samples,
// which at 44100 Hz last 4048.98 ms and give 4048. The tagged file shares the reference of the
// plain one, so its tags must change neither sound nor length.
const Reference kReferences[] = {
    {"cbr128.mp3", "ref_cbr128.wav", 44100, 128000, 3, 1, 4000},
    {"vbr_noxing.mp3", "ref_vbr_noxing.wav", 44100, -1, 3, 1, 4048},
    {"layer2.mp2", "ref_layer2.wav", 44100, 192000, 2, 0, 4022},
    {"mpeg25_8k.mp3", "ref_mpeg25_8k.wav", 8000, 16000, 3, 1, 4176},
    {"tagged.mp3", "ref_cbr128.wav", 44100, 128000, 3, 1, 4000},
};

// GoogleTest accepts only letters, digits and underscores in these names, so the file name goes
// through TestName.
INSTANTIATE_TEST_SUITE_P(Material, PcmFile, ::testing::ValuesIn(kReferences),
                         [](const auto& info) { return TestName(info.param.file); });

TEST(MpegDll, BadInputAnswersInputStreamError) {
    Dll dll;
    ASSERT_EQ(dll.init() & 0xFF, 1);
    // One Dll serves all the names, so each failed open must also leave the library closed and
    // ready for the next.
    for (const char* name : {"missing.mp3", "folder.mp3", "empty.mp3", "text.mp3", "zeros.mp3"}) {
        EXPECT_EQ(dll.OpenFile(Material(name)), 3) << name;
        EXPECT_EQ(dll.GetPlayerMode(), 0);
    }
    // A known stream mode without its source is an input error, while an unknown mode is answered
    // as a wrong call.
    dll.Open(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dll.LastError(), 3) << "no name";
    dll.Open(nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dll.LastError(), 3) << "stream mode without callbacks";
    dll.Open(nullptr, 7, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(dll.LastError(), 2) << "unknown stream mode";
}

TEST(MpegDll, OpensANameInTheAnsiCodePage) {
    // Copies of a track under names with letters outside ASCII, handed to Open
    // in the ANSI code page: each name that has a form in the system's code
    // page (the first in 1252, the second in 1251) opens.
    const std::wstring names[] = {L"\u00e9t\u00e9.mp3", L"\u041f\u0435\u0441\u043d\u044f.mp3"};
    const std::string folder = Scratch("");
    const std::wstring wfolder(folder.begin(), folder.end());
    const std::string source = Material("cbr128.mp3");
    int opened = 0;
    for (const std::wstring& wide : names) {
        char ansi[64];
        BOOL lossy = FALSE;
        // Without WC_NO_BEST_FIT_CHARS an accented letter could silently become a plain one and
        // name another file. Length -1 converts the terminating null too. Where the ANSI code page
        // is UTF-8 this call fails, as it takes no `lossy` pointer there, and the name is skipped.
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, ansi,
                                          sizeof ansi, nullptr, &lossy);
        if (n <= 0 || lossy) continue;
        // FALSE lets the copy replace one left by an earlier run.
        ASSERT_TRUE(CopyFileW(std::wstring(source.begin(), source.end()).c_str(),
                              (wfolder + wide).c_str(), FALSE));
        Dll dll;
        ASSERT_EQ(dll.init() & 0xFF, 1);
        EXPECT_EQ(dll.OpenFile(folder + ansi), 0) << ansi;
        EXPECT_EQ(dll.GetLength(), 4000);
        ++opened;
    }
    // With neither name tried, nothing was checked, so the test reports a skip instead of a pass.
    if (opened == 0) GTEST_SKIP() << "the ANSI code page " << GetACP() << " has neither name";
}

TEST(MpegDll, CallsInTheWrongStateAnswerCode2) {
    Dll dll;
    ASSERT_EQ(dll.init() & 0xFF, 1);
    uint8_t flag = 0;
    struct Call {
        const char* what;
        int32_t (*call)(Dll&, uint8_t&);
    } calls[] = {
        {"Play", [](Dll& d, uint8_t& f) { return d.Play(0, 0, &f); }},
        {"Restart", [](Dll& d, uint8_t&) { return d.Restart(); }},
        {"Pause", [](Dll& d, uint8_t&) { return d.Pause(0); }},
        {"Resume", [](Dll& d, uint8_t&) { return d.Pause(1); }},
        {"Stop", [](Dll& d, uint8_t&) { return d.Stop(); }},
        {"Seek", [](Dll& d, uint8_t&) { return d.Seek(1000); }},
        {"Close", [](Dll& d, uint8_t&) { return d.Close(); }},
        {"GetLength", [](Dll& d, uint8_t&) { return d.GetLength(); }},
        {"GetCurrentPos", [](Dll& d, uint8_t&) { return d.GetCurrentPos(); }},
        {"GetFrequency", [](Dll& d, uint8_t&) { return d.GetFrequency(); }},
        {"SetPriority(5)", [](Dll& d, uint8_t&) { return d.SetPriority(5); }},
        {"SetOutputDevice(1)", [](Dll& d, uint8_t&) { return d.SetOutputDevice(1, ""); }},
    };
    // No track is open yet, so each call must be refused and leave the mode at 0. The last two are
    // refused for their argument values.
    for (const Call& c : calls) {
        c.call(dll, flag);
        EXPECT_EQ(dll.LastError(), 2) << c.what;
        EXPECT_EQ(dll.GetPlayerMode(), 0) << c.what;
    }
    ASSERT_EQ(dll.OpenFile(Material("cbr128.mp3")), 0);
    // With a track open but never played, these four are still refused and must leave it in mode
    // 1. Their calls are found in the table by name.
    for (const char* what : {"Restart", "Pause", "Stop", "Seek"}) {
        for (const Call& c : calls)
            if (std::string(c.what) == what) c.call(dll, flag);
        EXPECT_EQ(dll.LastError(), 2) << what << " before any Play";
        EXPECT_EQ(dll.GetPlayerMode(), 1) << what;
    }
}

TEST(MpegDll, RefusesWhatTheWrongStateTableRefuses) {
    Dll dll;
    ASSERT_NE(dll.module, nullptr);
    // The check gets the library as a lookup by name, with a track, an output path and a way to
    // wait. The lookup holds `dll` by reference, so `dll` must outlive the check. A failed ASSERT
    // in the last lambda leaves that lambda alone, not the test.
    const test::LibraryUnderTest library{
        [&](const char* name) { return reinterpret_cast<void*>(dll.Get(name)); },
        Material("cbr128.mp3"),
        Scratch("wrong_state.wav"),
        [](uint8_t& flag) { ASSERT_TRUE(WaitForEnd(flag)); },
    };
    test::WrongStateCheck(library).Run();
}

TEST(MpegDll, PlaysThroughWaveOut) {
    Dll dll;
    ASSERT_EQ(dll.init() & 0xFF, 1);
    ASSERT_EQ(dll.OpenFile(Material("cbr128.mp3")), 0);
    // Device 0 is wave-out, and SetSndDevice then picks which sound device it plays on.
    dll.SetOutputDevice(0, "");
    dll.SetSndDevice(0);
    uint8_t ended = 0;
    ASSERT_EQ(dll.Play(0, 0, &ended), 0) << dll.LastError();
    EXPECT_EQ(dll.GetPlayerMode(), 3);
    // The argument tells whether to play on: 0 pauses and leads to mode 4, 1 resumes and leads
    // back to mode 3.
    dll.Pause(0);
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.GetPlayerMode(), 4);
    const int32_t pausedAt = dll.GetCurrentPos();
    Sleep(50);
    EXPECT_EQ(dll.GetCurrentPos(), pausedAt) << "the device stands still while paused";
    // Since the device is paused, the position after the seek can be compared exactly; during play
    // it would already have moved on.
    dll.Seek(2000);
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.GetCurrentPos(), 2000);
    dll.Pause(1);
    EXPECT_EQ(dll.GetPlayerMode(), 3);
    ASSERT_TRUE(WaitForEnd(ended));
    // The position counts within the track, not the time played, so it ends at 4000 although part
    // was skipped.
    EXPECT_EQ(dll.GetCurrentPos(), 4000);

    // Again, and stopped on the way.
    ended = 0;
    ASSERT_EQ(dll.Restart(), 0);
    EXPECT_EQ(dll.LastError(), 0);
    dll.Stop();
    EXPECT_EQ(dll.LastError(), 0);
    EXPECT_EQ(dll.GetPlayerMode(), 1);
    // Stop leaves the flag at 0, so a caller can tell a stopped track from one that played to its
    // end.
    EXPECT_EQ(ended, 0);
}

// The library's own volume entries: the volume set is kept for its
// wave-out handles and answered; without one the device is asked through a
// handle of its own, which a missing device cannot give.
TEST(MpegDll, KeepsTheVolumeGivenForItsHandles) {
    Dll dll;
    const auto SetVolume = dll.As<MpegDllSetVolume>("SetVolume");
    const auto GetVolume = dll.As<MpegDllGetVolume>("GetVolume");
    ASSERT_TRUE(SetVolume && GetVolume);
    ASSERT_EQ(dll.init() & 0xFF, 1);
    std::uint32_t volume = 0;
    EXPECT_EQ(GetVolume(&volume) & 0xFF, 1) << "device 0 asked: " << dll.LastError();
    // The two halves, 0x1234 and 0x5678, differ, so swapping them or keeping just one would show
    // when the value is read back.
    EXPECT_EQ(SetVolume(0x12345678u) & 0xFF, 1);
    EXPECT_EQ(dll.LastError(), 0);
    ASSERT_EQ(dll.OpenFile(Material("cbr128.mp3")), 0);
    dll.SetOutputDevice(0, "");
    dll.SetSndDevice(0);
    uint8_t ended = 0;
    ASSERT_EQ(dll.Play(0, 0, &ended), 0) << dll.LastError();
    EXPECT_EQ(GetVolume(&volume) & 0xFF, 1);
    EXPECT_EQ(volume, 0x12345678u);
    // The new value must replace the kept one even while the track plays, not only before a handle
    // is opened.
    EXPECT_EQ(SetVolume(0x00010001u) & 0xFF, 1) << "while a handle is open";
    EXPECT_EQ(GetVolume(&volume) & 0xFF, 1);
    EXPECT_EQ(volume, 0x00010001u);
    dll.Stop();
    // A null pointer is refused with code 2, although a volume is there to be given.
    EXPECT_EQ(GetVolume(nullptr) & 0xFF, 0);
    EXPECT_EQ(dll.LastError(), 2);
    // deinit forgets the volume: then a missing device cannot be asked.
    dll.deinit();
    // The library has to be initialized again first, or GetVolume would be refused for the mode
    // and not for the device.
    ASSERT_EQ(dll.init() & 0xFF, 1);
    dll.SetSndDevice(99);
    EXPECT_EQ(GetVolume(&volume) & 0xFF, 0);
    EXPECT_EQ(dll.LastError(), 5);
}

TEST(MpegDll, DeviceThatCannotBeOpenedIsBusy) {
    Dll dll;
    ASSERT_EQ(dll.init() & 0xFF, 1);
    ASSERT_EQ(dll.OpenFile(Material("cbr128.mp3")), 0);
    dll.SetOutputDevice(0, "");
    dll.SetSndDevice(99);
    uint8_t ended = 0;
    // The failed Play must leave the track open in mode 1, so that the caller can choose another
    // device and try again.
    EXPECT_NE(dll.Play(0, 0, &ended), 0);
    EXPECT_EQ(dll.LastError(), 5);
    EXPECT_EQ(dll.GetPlayerMode(), 1);
}

TEST(MpegDll, PlaysThroughStreamCallbacks) {
    const WaveFile ref = ReadWave(Material("ref_cbr128.wav"));
    for (bool nonseekable : {false, true}) {
        SCOPED_TRACE(nonseekable ? "non-seekable" : "seekable");
        // Declared before `dll` and so destroyed after it: the callbacks stay valid while the
        // library shuts down, even when an ASSERT leaves the test early.
        MemoryStream s("cbr128.mp3");
        s.nonseekable = nonseekable;
        Dll dll;
        ASSERT_EQ(dll.init() & 0xFF, 1);
        const decoder::StreamCallbacks cb = s.Callbacks();
        dll.Open(nullptr, MPEGDLL_BY_CALLBACKS, cb.open, cb.close, cb.restart, cb.read, cb.seek,
                 cb.size, cb.user);
        ASSERT_EQ(dll.LastError(), 0);
        EXPECT_EQ(dll.GetLength(), 4000);
        const std::string out = Scratch("dll_stream.wav");
        dll.SetOutputDevice(2, out.c_str());
        uint8_t ended = 0;
        ASSERT_EQ(dll.Play(0, 0, &ended), 0);
        // Seeking to 0 during play tries the seek callback without skipping any of the track, so
        // the output can still be compared as a whole.
        dll.Seek(0);
        EXPECT_EQ(dll.LastError(), nonseekable ? 4 : 0);
        ASSERT_TRUE(WaitForEnd(ended));
        const WaveFile got = ReadWave(out);
        // The count must be exact here, so audio written before the seek back to 0 must not remain
        // in the file as an extra piece.
        EXPECT_EQ(got.Frames(), ref.Frames());
        EXPECT_GT(SnrDb(ref, got), 90.0);
        dll.Close();
        // Checked while `dll` is still alive, so the one close comes from Close and not from
        // deinit in the destructor.
        EXPECT_EQ(s.closes, 1);
    }
}

} // namespace
