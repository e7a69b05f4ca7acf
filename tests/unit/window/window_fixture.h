#pragma once

#include "formm.h"
#include "headless/headless_environment.h"
#include "headless/headless_input.h"
#include "scripted_decoder.h"
#include "settings_schema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// The player window on the headless backend: drive c: is a scratch folder
// holding the host program c:\prog\quavel.exe (so the decoder is looked for
// as c:\prog\mpegdll.dll, where the scripted decoder answers) and the music
// folder c:\music; the registry, the wave-out volume and the dialogs are the
// headless backend's. Create() makes the window, Show() shows it modelessly.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    TFormm& Create();
    TFormm& Show();
    // Destroys the window (as open_mpg does after the modal loop).
    void Destroy();

    void Advance(std::uint64_t ms) { env.Backend().Advance(ms); }
    // A file under drive c: ("music\\a.mp3") with the given bytes.
    std::string Put(const std::string& path, const std::string& bytes = "mp3");
    std::string Read(const std::string& path) const;
    // The settings key.
    void SetDword(const std::string& name, std::uint32_t value);
    void SetString(const std::string& name, const std::string& value);
    std::optional<sys::RegistryValue> Value(const std::string& name);

    // The decoder's answers for an opened track.
    void Track(std::int32_t lengthMs, std::int32_t hertz = 44100, std::int32_t bitrate = 128000,
               std::int32_t mode = 1);
    // The messages of the error boxes (stop icon) shown since the last call;
    // other boxes are dropped.
    std::vector<std::string> TakeErrors();
    // Whether the headless device volume is set.
    std::uint32_t DeviceVolume();

    ui::Point At(const ui::Control& c, int x, int y) const { return c.ClientToScreen({x, y}); }
    void ClickOn(const ui::Control& c);

    static constexpr const char* kKey = settings::kKey;

    ui::HeadlessEnvironment env;
    ScriptedDecoder decoder{env.Services()};
    ui::HeadlessInput input{env.Backend().Windows()};
    std::string root;          // the host folder of drive c:
    window::PlayerState state; // the library's, shared by its windows
    TFormm* form = nullptr;
};

} // namespace test
