// The component's properties: initial values, setter rules, the priority and
// output device mappings, and the published interface a form fills in.
#include "player_fixture.h"

#include "ui/class_info.h"

namespace test {
namespace {

TEST_F(PlayerTest, StartsWithTheDocumentedValues) {
    // A separate component on which no setter has been called, so the values come from the
    // constructor alone.
    TQuavelPlayer fresh(nullptr);
    EXPECT_FALSE(fresh.Seekable());
    EXPECT_FALSE(fresh.FromStream());
    EXPECT_EQ(fresh.PlayerPriority(), TPlayPriority::Normal);
    EXPECT_FALSE(fresh.UseTimer());
    EXPECT_EQ(fresh.TimerFreq(), 0);
    EXPECT_FALSE(fresh.AutoPlay());
    EXPECT_EQ(fresh.StreamName(), "");
    EXPECT_EQ(fresh.OutputDevice(), TOutputDevice::wavemapper);
    EXPECT_EQ(fresh.WaveDeviceNum(), 0);
    EXPECT_EQ(fresh.OutFilename(), "");
    EXPECT_EQ(fresh.PathToDLL(), "");
    EXPECT_EQ(fresh.StartPos(), 0);
    EXPECT_EQ(fresh.EndPos(), 0);
    EXPECT_EQ(fresh.PlayedXTimes(), 0);
    EXPECT_FALSE(fresh.Paused());
    EXPECT_EQ(fresh.StreamLength(), 0);
    EXPECT_FALSE(fresh.IsLibraryLoaded());
    // An event without a handler counts as false, so a single one set among the eight makes the
    // whole expression true.
    EXPECT_FALSE(fresh.OnPosUpdate || fresh.OnPlayEnd || fresh.OnOpenStream ||
                 fresh.OnCloseStream || fresh.OnRestartStream || fresh.OnGetStreamSize ||
                 fresh.OnSeekStream || fresh.OnReadStream);
}

TEST_F(PlayerTest, PriorityIsStoredAsAThreadPriorityAndToldToTheLoadedLibrary) {
    // The numbers are the Windows thread priorities, which run from -15 for idle to 15 for time
    // critical and are not evenly spaced, so the enumerator cannot be passed on as it is.
    const struct {
        TPlayPriority priority;
        int value;
    } cases[] = {
        {TPlayPriority::Idle, -15},        {TPlayPriority::Lowest, -2},
        {TPlayPriority::BelowNormal, -1},  {TPlayPriority::Normal, 0},
        {TPlayPriority::AboveNormal, 1},   {TPlayPriority::Highest, 2},
        {TPlayPriority::TimeCritical, 15},
    };
    for (const auto& c : cases) {
        player.SetPlayerPriority(c.priority);
        EXPECT_EQ(player.PlayerPriority(), c.priority);
    }
    // Before the load the setter only stores the value; the library hears of it later.
    EXPECT_EQ(decoder.Calls(), "") << "nothing is loaded yet";

    Load();
    for (const auto& c : cases) {
        decoder.ClearCalls();
        player.SetPlayerPriority(c.priority);
        EXPECT_EQ(decoder.Calls(), "SetPriority(" + std::to_string(c.value) + ")");
        decoder.ClearCalls();
        // The first start of a stream hands over the stored priority even though the setter has
        // already done so. Close at the end of each pass makes the next Play a first start again.
        player.Play();
        EXPECT_EQ(decoder.Count("SetPriority(" + std::to_string(c.value) + ")"), 1)
            << "handed over again at the first start";
        player.Close();
    }

    decoder.ClearCalls();
    // A value outside the enumeration changes nothing and calls nothing; TimeCritical is what the
    // last pass of the loop left behind.
    player.SetPlayerPriority(static_cast<TPlayPriority>(7));
    EXPECT_EQ(player.PlayerPriority(), TPlayPriority::TimeCritical) << "refused, kept";
    EXPECT_EQ(decoder.Calls(), "");
}

// Just pcmfile becomes 2. Everything else, including the unknown value 5, is stored as wavemapper
// and handed over as 0.
TEST_F(PlayerTest, OutputDeviceHandsTheLibraryZeroOrTwo) {
    const struct {
        TOutputDevice device;
        const char* calls;
    } cases[] = {
        {TOutputDevice::pcmfile, "SetOutputDevice(2,\"C:\\out.pcm\")"},
        {TOutputDevice::wavemapper, "SetOutputDevice(0,\"C:\\out.pcm\")"},
        {static_cast<TOutputDevice>(5), "SetOutputDevice(0,\"C:\\out.pcm\")"},
    };
    Load();
    player.SetOutFilename("C:\\out.pcm");
    player.SetWaveDeviceNum(3);
    player.SetStartPos(250);
    for (const auto& c : cases) {
        player.SetOutputDevice(c.device);
        // Opening anew in each pass makes Play a first start, which hands over all the settings in
        // a fixed order: priority, output device, sound device, then the range. A mere restart
        // would not show them.
        player.OpenStream();
        decoder.ClearCalls();
        player.Play();
        EXPECT_EQ(decoder.Calls(), std::string("SetPriority(0) ") + c.calls +
                                       " SetSndDevice(3) Play(250,13000) GetCurrentPos");
        EXPECT_EQ(player.OutputDevice(), c.device == TOutputDevice::pcmfile
                                             ? TOutputDevice::pcmfile
                                             : TOutputDevice::wavemapper);
    }
}

// Zero clears UseTimer as a side effect, and a later nonzero frequency is stored without setting
// it again; only UseTimer itself can do that.
TEST_F(PlayerTest, TimerFreqZeroSwitchesTheTimerOffForGood) {
    player.SetTimerFreq(0);
    EXPECT_FALSE(player.UseTimer());
    player.SetTimerFreq(500);
    EXPECT_FALSE(player.UseTimer());
    EXPECT_EQ(player.TimerFreq(), 500);
}

// The values and handlers of the player window's form.
TEST(TQuavelPlayerClass, AFormFillsInEveryPublishedProperty) {
    ui::HeadlessEnvironment env;
    // The form is declared before the player it owns, so the player is destroyed first.
    ui::Component form(nullptr);
    int positions = 0;
    // Published by name before the properties are set, because the OnPosUpdate binding below holds
    // no more than this name.
    form.PublishHandler<void(std::int32_t, std::int32_t)>(
        "MPlayerPosUpdate", [&](std::int32_t, std::int32_t) { ++positions; });
    TQuavelPlayer player(&form);
    const ui::ClassInfo& info = player.ClassType();

    // Each value must have the kind its property expects: enumerations go by identifier and events
    // by the name of a handler, as in a form's text.
    const std::pair<const char*, ui::PropertyValue> values[] = {
        {"Seekable", true},
        {"FromStream", false},
        {"PlayerPriority", ui::EnumIdent{"AboveNormal"}},
        {"UseTimer", true},
        {"TimerFreq", std::int32_t{500}},
        {"AutoPlay", false},
        {"StreamName", std::string("a.mp3")},
        {"OutputDevice", ui::EnumIdent{"pcmfile"}},
        {"WaveDeviceNum", std::int32_t{1}},
        {"OutFilename", std::string("out.pcm")},
        {"PathToDLL", std::string("C:\\Prog")},
        {"StartPos", std::int32_t{10}},
        {"EndPos", std::int32_t{13000}},
        {"OnPosUpdate", ui::EventBinding{"MPlayerPosUpdate"}},
    };
    for (const auto& [name, value] : values) {
        const ui::PropertyInfo* property = info.FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        // The form is passed along as the place where an event's handler name is looked up; the
        // plain values do not need it.
        property->set(player, value, form);
        EXPECT_EQ(property->get(player), value) << name;
    }
    // Checked through the component's own getters too, so that a property which merely remembered
    // its value would not pass.
    EXPECT_EQ(player.PlayerPriority(), TPlayPriority::AboveNormal);
    EXPECT_EQ(player.EndPos(), 13000);
    // Calling the event directly shows that the name was bound to the form's handler.
    player.OnPosUpdate(1, 2);
    EXPECT_EQ(positions, 1);

    std::vector<std::string> names;
    for (const ui::PropertyInfo* p : info.AllProperties())
        if (p->IsStored(player)) names.push_back(p->name);
    // The list names events that have no handler here, such as OnOpenStream, so being stored does
    // not depend on a value having been set. The comparison is also by order, so a newly published
    // property has to be added at its place.
    const std::vector<std::string> stored = {
        "Seekable",        "FromStream",      "PlayerPriority", "UseTimer",      "TimerFreq",
        "AutoPlay",        "StreamName",      "OutputDevice",   "WaveDeviceNum", "OutFilename",
        "PathToDLL",       "StartPos",        "EndPos",         "OnOpenStream",  "OnCloseStream",
        "OnRestartStream", "OnGetStreamSize", "OnSeekStream",   "OnReadStream",  "OnPosUpdate",
        "OnPlayEnd"};
    EXPECT_EQ(names, stored) << "in order, all stored but the read-only PlayedXTimes";
    // Compared by address: the registry must hold the very object that the component answers as
    // its class.
    EXPECT_EQ(ui::ClassRegistry::Find("TQuavelPlayer"), &info) << "known to the form reader";
}

} // namespace
} // namespace test
