// LoadSettings and SaveSettings: the key, the values, their order and the
// failure rules; the volume handed to the device at start and exit.
#include "window_fixture.h"

#include "settings_schema.h"
#include "sys/registry.h"
#include "ui/combo_box.h"
#include "ui/glyph_button.h"

namespace test {
namespace {

using sys::RegistryValue;

struct LoadCase {
    const char* name;
    std::vector<std::pair<const char*, RegistryValue>> stored;
    ui::Point position;
    std::string startFile;
    std::string playList;
    std::uint32_t volume;
    bool startWithList;
};

// Loading reads Left, Top, start_file, play_list, start_vol and start_list in turn and ends at the
// first one it cannot use, keeping what it has read by then. A missing string does not end it but
// reads as empty: with only Left and Top stored, playListFile becomes "" and the reading goes on
// to the missing start_vol. A string value stored with another type does end it, so playListFile
// then keeps "noname.m3u".
TEST_F(WindowTest, LoadSettingsStopsAtTheFirstFailure) {
    const std::uint32_t device = 0x12345678u;
    const LoadCase cases[] = {
        {"no key", {}, {279, 65}, "", "noname.m3u", device, false},
        {"all",
         {{"Left", RegistryValue::Dword(10)},
          {"Top", RegistryValue::Dword(20)},
          {"start_file", RegistryValue::String("c:\\a.mp3")},
          {"play_list", RegistryValue::String("c:\\l.m3u")},
          {"start_vol", RegistryValue::Dword(0x00010002)},
          {"start_list", RegistryValue::Dword(7)}},
         {10, 20},
         "c:\\a.mp3",
         "c:\\l.m3u",
         0x00010002,
         true},
        {"position only",
         {{"Left", RegistryValue::Dword(10)}, {"Top", RegistryValue::Dword(20)}},
         {10, 20},
         "",
         "",
         device,
         false},
        {"Left as a string",
         {{"Left", RegistryValue::String("10")},
          {"Top", RegistryValue::Dword(20)},
          {"start_file", RegistryValue::String("c:\\a.mp3")}},
         {279, 65},
         "",
         "noname.m3u",
         device,
         false},
        {"play_list not a string",
         {{"Left", RegistryValue::Dword(-5)},
          {"Top", RegistryValue::Dword(-7)},
          {"start_file", RegistryValue::String("c:\\a.mp3")},
          {"play_list", RegistryValue::Dword(1)},
          {"start_vol", RegistryValue::Dword(0)},
          {"start_list", RegistryValue::Dword(1)}},
         {-5, -7},
         "c:\\a.mp3",
         "noname.m3u",
         device,
         false},
        {"silence saved",
         {{"Left", RegistryValue::Dword(1)},
          {"Top", RegistryValue::Dword(2)},
          {"start_file", RegistryValue::String("")},
          {"play_list", RegistryValue::String("x.m3u")},
          {"start_vol", RegistryValue::Dword(0)}},
         {1, 2},
         "",
         "x.m3u",
         0,
         false},
    };
    // The rounds share one fixture, so the state, the registry and the device's volume go back to
    // their starting values before each window is made.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        state = window::PlayerState{};
        env.Services().Registry().Clear();
        env.Services().SetDeviceVolume(0, device);
        for (const auto& [name, value] : c.stored)
            env.Services().Registry().SetValueDirect(kKey, name, value);
        Show();
        Advance(1); // the device's volume, once the window has painted
        EXPECT_EQ((ui::Point{form->Left(), form->Top()}), c.position);
        EXPECT_EQ(form->StartFile, c.startFile);
        EXPECT_EQ(state.playListFile, c.playList);
        EXPECT_EQ(form->Volume, c.volume);
        // SavedVolume is what the device had before the stored volume was set, so it is the same
        // in every case while Volume follows start_vol.
        EXPECT_EQ(form->SavedVolume, device);
        EXPECT_EQ(DeviceVolume(), c.volume);
        // start_list is a flag that need not be 1: the "all" case stores 7 and still starts with
        // the list, its button pressed.
        EXPECT_EQ(state.startWithList, c.startWithList);
        EXPECT_EQ(form->SpeedButton3->Down(), c.startWithList);
        // This bites only in the case with nothing stored: loading must not create the key.
        EXPECT_FALSE(env.Services().Registry().KeyExists(kKey) && c.stored.empty());
        EXPECT_EQ(env.Services().Registry().OpenKeyCount(), 0u);
        Destroy();
    }
}

// Each coordinate is pulled back by itself, just far enough to show the whole window: 1280 - 209 =
// 1071 and 1024 - 107 = 917, while a Top of 300 needs no change. At (-100, 1000) the window still
// covers x up to 109 and the 24 rows above 1024, so it stays put.
TEST_F(WindowTest, ASavedPlaceOffEveryScreenShowsTheWholeWindowNearIt) {
    // The headless screen is 1280 x 1024; the window 209 x 107.
    const struct {
        ui::Point saved, shown;
    } cases[] = {
        {{-5000, 300}, {0, 300}},
        {{2000, 2000}, {1071, 917}},
        {{-100, 1000}, {-100, 1000}}, // partly showing: kept
    };
    for (const auto& c : cases) {
        state = window::PlayerState{};
        env.Services().Registry().Clear();
        // The registry holds unsigned numbers, so -5000 is stored as 4294962296 and has to come
        // back as a signed coordinate.
        SetDword("Left", static_cast<std::uint32_t>(c.saved.x));
        SetDword("Top", static_cast<std::uint32_t>(c.saved.y));
        Show();
        EXPECT_EQ((ui::Point{form->Left(), form->Top()}), c.shown)
            << c.saved.x << ", " << c.saved.y;
        Destroy();
    }
}

// Being refused full access must not cost the saved position: 33 differs from the default Left of
// 279, so it has to come from the key. Top is not stored here, which ends the loading after Left
// has been taken.
TEST_F(WindowTest, LoadSettingsWithReadAccessOnly) {
    SetDword("Left", 33);
    env.Services().Registry().SetFullAccessRefused(true);
    Show();
    EXPECT_EQ(form->Left(), 33);
}

TEST_F(WindowTest, SaveSettingsWritesEveryValueAndGivesTheVolumeBack) {
    SetDword("Left", 0);
    SetDword("Top", 0);
    // start_file and play_list are not stored, but missing strings read as empty, so the loading
    // still gets as far as this value.
    SetDword("start_vol", 0x11112222u);
    Show();
    Advance(1);
    EXPECT_EQ(DeviceVolume(), 0x11112222u);
    form->SetBounds(-40, 900, form->Width(), form->Height());
    state.tracks.OpenFile("c:\\music\\song.mp3");
    form->edit1->SetItems(state.tracks.Entries());
    // The text differs in case from the path opened, which tells the two sources apart: start_file
    // is saved as the track's folder joined with the text of edit1.
    form->edit1->SetText("SONG.MP3");
    state.playListFile = "c:\\lists\\a.m3u";
    state.startWithList = true;
    form->SaveSettings();
    EXPECT_EQ(Value("start_list"), RegistryValue::Dword(1));
    EXPECT_EQ(Value("Left"), RegistryValue::Dword(static_cast<std::uint32_t>(-40)));
    EXPECT_EQ(Value("Top"), RegistryValue::Dword(900));
    EXPECT_EQ(Value("start_file"), RegistryValue::String("c:\\music\\SONG.MP3"));
    // The value written is the volume the window used, not the one handed back to the device.
    EXPECT_EQ(Value("start_vol"), RegistryValue::Dword(0x11112222u));
    EXPECT_EQ(Value("play_list"), RegistryValue::String("c:\\lists\\a.m3u"));
    EXPECT_EQ(DeviceVolume(), 0x12345678u);
    EXPECT_EQ(env.Services().Registry().OpenKeyCount(), 0u);
    // Saving again writes the same and gives the volume back again.
    env.Services().SetDeviceVolume(0, 5);
    form->SaveSettings();
    EXPECT_EQ(Value("start_list"), RegistryValue::Dword(1));
    EXPECT_EQ(DeviceVolume(), 0x12345678u);
}

// Writing has its own order, unlike that of loading: start_list comes first and play_list last.
// When start_file fails, at index 3, start_list, Left and Top are in the registry and the other
// three are absent.
TEST_F(WindowTest, SaveSettingsStopsAtTheFailingValue) {
    const std::vector<const char*> order = {"start_list", "Left",      "Top",
                                            "start_file", "start_vol", "play_list"};
    for (std::size_t failing = 0; failing < order.size(); ++failing) {
        SCOPED_TRACE(order[failing]);
        // Values left from the round before would hide a write that never happened, and its
        // injected failure would strike too early.
        env.Services().Registry().Clear();
        env.Services().Registry().ClearFailures();
        env.Services().Registry().FailWritesOf(order[failing]);
        if (!form) Show();
        form->Volume = 0x0F0F0F0Fu;
        env.Services().SetDeviceVolume(0, form->Volume);
        try {
            form->SaveSettings();
            ADD_FAILURE() << "no error";
        } catch (const sys::RegistryError& e) {
            EXPECT_EQ(e.Message(),
                      std::string("Сбой при установке даты для '") + order[failing] + "'");
        }
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(Value(order[i]).has_value(), i < failing) << order[i];
        // A failed save leaves the device's volume alone, even when play_list, the last value, is
        // the one that fails.
        EXPECT_EQ(DeviceVolume(), 0x0F0F0F0Fu);
        EXPECT_EQ(env.Services().Registry().OpenKeyCount(), 0u);
    }
}

TEST_F(WindowTest, SaveSettingsInListModeWritesTheListsFolderAndTheEntry) {
    Put("lists\\one.mp3");
    Put("lists\\a.m3u", "one.mp3\r\ntwo.mp3\r\n");
    SetString("play_list", "c:\\lists\\a.m3u");
    SetDword("Left", 1);
    SetDword("Top", 1);
    SetString("start_file", "");
    // A missing start_vol would end the loading before start_list, and the window would not start
    // in list mode.
    SetDword("start_vol", 0);
    SetDword("start_list", 1);
    Show();
    form->SaveSettings();
    // No start file was stored, so the entry is the list's first, one.mp3, and the folder is that
    // of the list.
    EXPECT_EQ(Value("start_file"), RegistryValue::String("c:\\lists\\one.mp3"));
    EXPECT_EQ(Value("start_list"), RegistryValue::Dword(1));
}

// A host's start choice: the chosen value and "start_list" are written; of
// the others, what the window would read is kept and the rest gets its
// default, so that the window's reading comes through to "start_list".
TEST_F(WindowTest, AHostsStartChoiceKeepsWhatTheWindowReadsAndFillsTheRest) {
    const auto binary = RegistryValue{sys::RegistryType::Binary, 0, {}, {1}};
    // The extension decides between file and list, in capitals too: "c:\lists\B.M3U8" goes to
    // play_list, empties start_file and sets start_list to 1. In the third case Top, the empty
    // play_list and start_vol 7 are kept because the window can read them, while Left as the
    // string "5" becomes 279 and start_list turns from 1 to 0. Values absent from after are not
    // compared.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, RegistryValue>> stored;
        const char* path;
        std::vector<std::pair<std::string, RegistryValue>> after;
    } cases[] = {
        {"a file, nothing saved",
         {},
         "c:\\music\\a.mp3",
         {{"Left", RegistryValue::Dword(279)},
          {"Top", RegistryValue::Dword(65)},
          {"start_file", RegistryValue::String("c:\\music\\a.mp3")},
          {"play_list", RegistryValue::String("noname.m3u")},
          {"start_vol", RegistryValue::Dword(0x1234)},
          {"start_list", RegistryValue::Dword(0)}}},
        {"a list, nothing saved",
         {},
         "c:\\lists\\B.M3U8",
         {{"Left", RegistryValue::Dword(279)},
          {"start_file", RegistryValue::String("")},
          {"play_list", RegistryValue::String("c:\\lists\\B.M3U8")},
          {"start_list", RegistryValue::Dword(1)}}},
        {"a file, the rest saved or of another type",
         {{"Left", RegistryValue::String("5")},
          {"Top", RegistryValue::Dword(6)},
          {"start_file", binary},
          {"play_list", RegistryValue::String("")},
          {"start_vol", RegistryValue::Dword(7)},
          {"start_list", RegistryValue::Dword(1)}},
         "c:\\a.mp3",
         {{"Left", RegistryValue::Dword(279)},
          {"Top", RegistryValue::Dword(6)},
          {"start_file", RegistryValue::String("c:\\a.mp3")},
          {"play_list", RegistryValue::String("")},
          {"start_vol", RegistryValue::Dword(7)},
          {"start_list", RegistryValue::Dword(0)}}},
        {"a list over a start file of another type",
         {{"start_file", binary}, {"play_list", binary}},
         "c:\\a.m3u",
         {{"start_file", RegistryValue::String("")},
          {"play_list", RegistryValue::String("c:\\a.m3u")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env.Services().Registry().Clear();
        for (const auto& [name, value] : c.stored)
            env.Services().Registry().SetValueDirect(kKey, name, value);
        // The second argument is the volume for a missing start_vol: it appears as 0x1234 in the
        // first case and gives way to the stored 7 in the third.
        settings::WriteStartChoice(c.path, 0x1234);
        for (const auto& [name, value] : c.after)
            EXPECT_EQ(Value(name), value) << name;
        EXPECT_EQ(env.Services().Registry().OpenKeyCount(), 0u);
    }
    env.Services().Registry().Clear();
    // A failed write has to reach the host as an exception, or it would take the choice for saved.
    env.Services().Registry().FailWritesOf("start_list");
    EXPECT_THROW(settings::WriteStartChoice("c:\\a.mp3", 0), sys::RegistryError);
}

} // namespace
} // namespace test
