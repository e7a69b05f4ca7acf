// The player window's pure pieces: paths, display texts, volume steps,
// placement on the screens.
#include "playlist_entry.h"
#include "sys/win_path.h"
#include "track_list.h"
#include "track_texts.h"
#include "volume_step.h"
#include "window_placement.h"

#include <gtest/gtest.h>

namespace {

// One path and the three parts it must split into. In each row folder and name joined give the
// path again, and the extension is the tail of the name with its dot.
struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
};

TEST(PathParts, FolderNameAndExtension) {
    // The folder keeps its last separator, or the colon when there is none, as in C:song.mp3. The
    // last dot of the name starts the extension, so list.m3u.mp3 gives .mp3, while the dot in the
    // folder Music.d gives nothing.
    const PathCase cases[] = {
        {"C:\\Music\\song.mp3", "C:\\Music\\", "song.mp3", ".mp3"},
        {"C:song.mp3", "C:", "song.mp3", ".mp3"},
        {"song.mp3", "", "song.mp3", ".mp3"},
        {"C:\\Music\\list.m3u.mp3", "C:\\Music\\", "list.m3u.mp3", ".mp3"},
        {"C:\\Music.d\\noext", "C:\\Music.d\\", "noext", ""},
        {"C:\\Music\\", "C:\\Music\\", "", ""},
        {"", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sys::FolderPart(c.path), c.folder);
        EXPECT_EQ(sys::FileNamePart(c.path), c.name);
        EXPECT_EQ(sys::ExtensionOf(c.path), c.extension);
    }
}

// A leading backslash, or a drive followed by a backslash, makes an entry absolute and it passes
// through unchanged. Anything else is appended to the folder, so even an empty entry gives the
// folder itself.
TEST(PathParts, EntriesAbsoluteOrJoinedToTheFolder) {
    const struct {
        const char* entry;
        const char* played;
    } cases[] = {
        {"song.mp3", "D:\\List\\song.mp3"},
        {"sub\\song.mp3", "D:\\List\\sub\\song.mp3"},
        {"C:\\Music\\song.mp3", "C:\\Music\\song.mp3"},
        {"\\Music\\song.mp3", "\\Music\\song.mp3"},
        {"\\\\server\\share\\song.mp3", "\\\\server\\share\\song.mp3"},
        // A drive without a backslash is relative to that drive's folder.
        {"C:song.mp3", "D:\\List\\C:song.mp3"},
        {"", "D:\\List\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(sys::EntryPath("D:\\List\\", c.entry), c.played);
    }
}

// The extension alone decides, in either letter case: m3u without a dot, a folder called x.m3u and
// a.m3u9 are all turned down.
TEST(PathParts, PlaylistNames) {
    for (const char* list : {"a.m3u", "C:\\x\\B.M3U", "c.M3u8", "d.m3u8"})
        EXPECT_TRUE(playlist::IsPlaylistName(list)) << list;
    for (const char* other : {"a.mp3", "m3u", "a.m3u.mp3", "c:\\x.m3u\\a", "a.m3u9", ""})
        EXPECT_FALSE(playlist::IsPlaylistName(other)) << other;
}

TEST(PathParts, HostFolderOfTheProgram) {
    EXPECT_EQ(sys::HostFolderOf("C:\\Prog\\quavel.exe"), "C:\\Prog\\");
    // For a program in the root of the drive the expected string ends in two backslashes, unlike
    // the line before, where the folder ends in one.
    EXPECT_EQ(sys::HostFolderOf("C:\\quavel.exe"), "C:\\\\");
    EXPECT_EQ(sys::WithoutTrailingSeparator("C:\\Music\\"), "C:\\Music");
    // The root keeps its separator, because C: alone would mean the current folder of that drive
    // and not its top.
    EXPECT_EQ(sys::WithoutTrailingSeparator("C:\\"), "C:\\");
    EXPECT_EQ(sys::WithoutTrailingSeparator(""), "");
}

// Milliseconds are cut to whole seconds, then split into minutes and seconds without padding.
// 245300 ms is 245 s, so 4:5, and 59999 ms stays at 0:59 instead of rounding up to a minute. Hours
// are not split off: 3600000 ms is 60:0.
TEST(TrackTexts, Length) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {245300, "Len 4:5 min"},   {59999, "Len 0:59 min"}, {60000, "Len 1:0 min"},
        {3600000, "Len 60:0 min"}, {100, "Len 0:0 min"},    {0, "Len 0:0 min"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(window::LengthText(ms), text) << ms;
}

// Digits past the first decimal are cut, not rounded: 22050 Hz is 22.05 KHz and shows as 22.0. The
// bitrate drops its remainder the same way, so 32999 shows as 32.
TEST(TrackTexts, FrequencyAndBitrate) {
    const std::pair<std::int32_t, const char*> frequencies[] = {
        {44100, "44.1KHz"}, {22050, "22.0KHz"}, {48000, "48.0KHz"},
        {11025, "11.0KHz"}, {8000, "8.0KHz"},   {0, "0.0KHz"},
    };
    for (const auto& [hz, text] : frequencies)
        EXPECT_EQ(window::FrequencyText(hz), text) << hz;
    EXPECT_EQ(window::BitrateText(128000), "128KBit/s");
    EXPECT_EQ(window::BitrateText(32999), "32KBit/s");
}

// The index counts from 0 and the display from 1, so index 9 shows as 10. Cyrillic letters keep
// their case while the Latin b beside them is raised.
TEST(TrackTexts, TrackLineUpperCasesLatinLettersOnly) {
    EXPECT_EQ(window::TrackLine(0, "song.mp3"), "1 SONG.MP3");
    EXPECT_EQ(window::TrackLine(9, "Песня-b.mp3"), "10 Песня-B.MP3");
    EXPECT_EQ(window::TrackLine(0, ""), "1 ");
    EXPECT_EQ(window::TrackLine(299, "x"), "300 X");
}

// Modes 0 to 3 each have a picture number; a mode outside that range gives -1 for no picture.
TEST(TrackTexts, ChannelModePictures) {
    EXPECT_EQ(window::ChannelModePicture(0), 3);
    EXPECT_EQ(window::ChannelModePicture(1), 4);
    EXPECT_EQ(window::ChannelModePicture(2), 5);
    EXPECT_EQ(window::ChannelModePicture(3), 2);
    EXPECT_EQ(window::ChannelModePicture(4), -1);
    EXPECT_EQ(window::ChannelModePicture(255), -1);
}

// Packs two channel levels the way the volume value holds them, left in the low 16 bits and right
// in the high 16. Volume(0, 5000) is 5000 * 65536.
std::uint32_t Volume(std::uint32_t left, std::uint32_t right) {
    return right * 65536u + left;
}

TEST(VolumeStep, StepsAndLimits) {
    using window::VolumeStep;
    std::uint32_t v = 0;
    // A step is 5000 for each channel, so 13 steps from silence reach 65000, and the next one is
    // cut to 65535 instead of going to 70000.
    for (int i = 0; i < 13; ++i)
        v = window::SteppedVolume(v, VolumeStep::Louder);
    EXPECT_EQ(v, Volume(65000, 65000));
    EXPECT_EQ(window::SteppedVolume(v, VolumeStep::Louder), Volume(65535, 65535));
    // The channels are limited separately. Without that, adding to a full left channel would carry
    // into the right one.
    EXPECT_EQ(window::SteppedVolume(0xFFFFFFFFu, VolumeStep::Louder), 0xFFFFFFFFu);
    EXPECT_EQ(window::SteppedVolume(0xFFFFFFFFu, VolumeStep::Quieter), Volume(60535, 60535));
    // The left channel would fall to -2000 and stops at 0, while the right one still takes its
    // whole step from 10000 to 5000.
    EXPECT_EQ(window::SteppedVolume(Volume(3000, 10000), VolumeStep::Quieter), Volume(0, 5000));
    EXPECT_EQ(window::SteppedVolume(0, VolumeStep::Quieter), 0u);
    // The difference between the channels stays until one reaches a limit.
    EXPECT_EQ(window::SteppedVolume(Volume(1000, 40000), VolumeStep::Louder), Volume(6000, 45000));
}

TEST(WindowPlacement, APlaceThatShowsNothingMovesToTheNearestWhollyVisibleOne) {
    const std::vector<ui::Rect> one{{0, 0, 1280, 1024}};
    const std::vector<ui::Rect> two{{0, 0, 1280, 1024}, {1280, 0, 2304, 768}};
    struct Case {
        const char* what;
        ui::Point saved;
        // A reference, so the two screen lists above must outlive the cases.
        const std::vector<ui::Rect>& screens;
        ui::Point shown;
    };
    // Right and bottom edges are exclusive. The window is 209 by 107, so on the single screen its
    // last wholly visible place is 1280 - 209 = 1071 across and 1024 - 107 = 917 down. At x 1280
    // or y -107 it only touches the edge, shows nothing and is moved, while one visible pixel is
    // enough to leave it alone.
    const Case cases[] = {
        {"on the screen", {279, 65}, one, {279, 65}},
        {"partly off to the left", {-200, 100}, one, {-200, 100}},
        {"one pixel showing", {1279, 1023}, one, {1279, 1023}},
        {"far left", {-5000, 300}, one, {0, 300}},
        {"below and right", {2000, 2000}, one, {1071, 917}},
        {"just past the right edge", {1280, 10}, one, {1071, 10}},
        {"above", {100, -107}, one, {100, 0}},
        {"on the second screen", {1500, 500}, two, {1500, 500}},
        {"below the second screen", {1500, 900}, two, {1500, 661}},
        {"far right of both", {9000, 100}, two, {2095, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            window::PlaceOnScreens(ui::Rect::FromSize(c.saved.x, c.saved.y, 209, 107), c.screens),
            c.shown)
            << c.what;
    // A window larger than the screen shows its top-left corner.
    EXPECT_EQ(window::PlaceOnScreens(ui::Rect::FromSize(3000, 3000, 2000, 2000), one),
              (ui::Point{0, 0}));
    // With no screens there is nowhere to move the window to, so the saved place comes back
    // unchanged.
    EXPECT_EQ(window::PlaceOnScreens(ui::Rect::FromSize(-5000, 10, 209, 107), {}),
              (ui::Point{-5000, 10}));
}

// A list of three played through, and a file played alone, without a window.
TEST(TrackList, StepsThroughAListAndBackToItsTop) {
    window::TrackList tracks;
    tracks.OpenList({"a.mp3", "sub\\b.mp3", "d:\\c.mp3"}, "c:\\music\\");
    EXPECT_TRUE(tracks.ListMode());
    EXPECT_EQ(tracks.Count(), 3);
    EXPECT_EQ(tracks.PathOf(0), "c:\\music\\a.mp3");
    EXPECT_EQ(tracks.PathOf(1), "c:\\music\\sub\\b.mp3");
    EXPECT_EQ(tracks.PathOf(2), "d:\\c.mp3");
    // An index on either side of the list gives an empty name, so asking for the entry past the
    // end is allowed.
    EXPECT_EQ(tracks.Entry(3), "");
    EXPECT_EQ(tracks.Entry(-1), "");
    using Step = window::TrackList::Step;
    EXPECT_EQ(tracks.Advance(), Step::Next);
    EXPECT_EQ(tracks.Index(), 1);
    EXPECT_EQ(tracks.Advance(), Step::Next);
    // Leaving the last entry sets the index back to 0 and reports the end, so the caller can tell
    // the wrap from an ordinary step.
    EXPECT_EQ(tracks.Advance(), Step::EndOfList);
    EXPECT_EQ(tracks.Index(), 0);
    // An empty list ends at once.
    tracks.OpenList({}, "c:\\music\\");
    EXPECT_EQ(tracks.Advance(), Step::EndOfList);
    // Out of list mode the one track stays current.
    tracks.OpenFile("c:\\music\\Song.mp3");
    EXPECT_FALSE(tracks.ListMode());
    // A single file is stored as its upper-cased name, with the folder kept apart and unchanged.
    // Entries of a list keep their own spelling.
    EXPECT_EQ(tracks.Entries(), std::vector<std::string>{"SONG.MP3"});
    EXPECT_EQ(tracks.Folder(), "c:\\music\\");
    EXPECT_EQ(tracks.Advance(), Step::Alone);
    EXPECT_EQ(tracks.Index(), 0);
    // Leaving list mode keeps the entries.
    tracks.OpenList({"a.mp3", "b.mp3"}, "c:\\music\\");
    tracks.Select(1);
    tracks.SetListMode(false);
    EXPECT_EQ(tracks.Count(), 2);
    EXPECT_EQ(tracks.Advance(), Step::Alone);
    // The selection of entry 1 does not survive: once list mode is off and the track has ended,
    // the index is 0 although both entries are still there.
    EXPECT_EQ(tracks.Index(), 0);
}

} // namespace
