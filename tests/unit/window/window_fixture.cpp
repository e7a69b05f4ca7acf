/*
 * Builds the small Windows-like world a window test runs in and takes it down again. The
 * constructor maps drive c: onto an emptied scratch folder and seeds the volume and the track
 * length, but makes no window, so a test can first write files, registry values and decoder
 * answers. Create or Show then makes the form over that state, and the destructor frees it if the
 * test has not. File helpers take paths relative to drive c: and turn them into host paths.
 */
#include "window_fixture.h"

#include "QuavelResources.h"
#include "material.h"
#include "ui/application.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

namespace {
// Swaps the separators and keeps the letter case: music\a.mp3 under the root /tmp/d becomes
// /tmp/d/music/a.mp3.
std::string HostPath(const std::string& root, std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return root + "/" + path;
}
} // namespace

WindowTest::WindowTest() : env(resources::QuavelResources()) {
    // The window changes the process's current folder: each test starts in
    // the folder the program started in.
    static const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(start);
    static int serial = 0;
    // The path is made absolute because the window may change the current folder later; remove_all
    // then clears what an earlier run left under the same serial.
    root = std::filesystem::absolute(Scratch("drive" + std::to_string(++serial))).string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/prog");
    std::filesystem::create_directories(root + "/music");
    sys::HeadlessFiles& files = env.Services().HostFiles();
    files.MapDrive("c:", root);
    files.SetMainModulePath("c:\\prog\\quavel.exe");
    files.SetCurrentFolder("c:\\prog");
    env.Services().SetDeviceVolume(0, 0x12345678u);
    decoder.SetResult("GetLength", 1000);
}

WindowTest::~WindowTest() {
    Destroy();
}

TFormm& WindowTest::Create() {
    form = new TFormm(nullptr, state);
    return *form;
}

TFormm& WindowTest::Show() {
    if (!form) Create();
    form->Show();
    return *form;
}

void WindowTest::Destroy() {
    if (!form) return;
    ui::Form::Free(form);
    // Lets the destructor's own Destroy do nothing, and a later Show build a new window.
    form = nullptr;
}

std::string WindowTest::Put(const std::string& path, const std::string& bytes) {
    std::string host = HostPath(root, path);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(host, std::ios::binary) << bytes;
    return "c:\\" + path;
}

std::string WindowTest::Read(const std::string& path) const {
    std::ifstream in(HostPath(root, path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WindowTest::SetDword(const std::string& name, std::uint32_t value) {
    env.Services().Registry().SetValueDirect(kKey, name, sys::RegistryValue::Dword(value));
}

void WindowTest::SetString(const std::string& name, const std::string& value) {
    env.Services().Registry().SetValueDirect(kKey, name, sys::RegistryValue::String(value));
}

std::optional<sys::RegistryValue> WindowTest::Value(const std::string& name) {
    return env.Services().Registry().ValueDirect(kKey, name);
}

void WindowTest::Track(std::int32_t lengthMs, std::int32_t hertz, std::int32_t bitrate,
                       std::int32_t mode) {
    decoder.SetResult("GetLength", lengthMs);
    decoder.SetResult("GetFrequency", hertz);
    decoder.SetResult("GetBitrate", bitrate);
    decoder.SetResult("GetStereoMode", mode);
}

std::vector<std::string> WindowTest::TakeErrors() {
    std::vector<std::string> texts;
    for (const ui::MessageBoxRequest& box : env.Backend().MessageBoxes())
        if (box.icon == ui::MessageBoxIcon::Stop) texts.push_back(box.text);
    env.Backend().ClearMessageBoxes();
    return texts;
}

std::uint32_t WindowTest::DeviceVolume() {
    // With no volume set the caller gets this value instead of an exception, and its comparison
    // with the expected volume fails.
    return env.Services().DeviceVolume(0).value_or(0xDEADBEEFu);
}

void WindowTest::ClickOn(const ui::Control& c) {
    input.Click(At(c, c.Width() / 2, c.Height() / 2));
}

} // namespace test
