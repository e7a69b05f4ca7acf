// Names outside ASCII through the whole chain (the saved start file, the
// window, the component, the decoder library's Open by an ANSI name) on the
// real system, in the ANSI code page that QUAVEL_CODE_PAGE names: CTest runs
// this program in the project's prefix (1251) and in a Western one (1252). A
// name with a form in the code page goes by that form; one without goes by
// its short name.
#include "formm.h"
#include "material.h"
#include "player_state.h"
#include "quavel_player.h"
#include "settings_schema.h"
#include "slider/slider_module.h"
#include "sys/ansi_text.h"
#include "sys/registry.h"
#include "sys/services.h"
#include "test_platform.h"
#include "ui/label.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kKey = settings::kKey;

UINT AssumedCodePage() {
    const char* named = std::getenv("QUAVEL_CODE_PAGE");
    return named ? UINT(std::strtoul(named, nullptr, 10)) : 0;
}

std::wstring Wide(const std::string& utf8) {
    std::wstring w(utf8.size() + 1, L'\0');
    w.resize(size_t(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), int(w.size()))));
    return w;
}

bool Ascii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

TEST(CodePage, IsTheOneAssumed) {
    ASSERT_NE(AssumedCodePage(), 0u) << "QUAVEL_CODE_PAGE names the code page assumed";
    EXPECT_EQ(GetACP(), AssumedCodePage());
}

TEST(CodePage, NamesGoByTheirAnsiFormOrByTheirShortName) {
    const struct {
        const char* what;
        const char* file;
        bool in1251, in1252;
    } cases[] = {
        {"Cyrillic", "Песня.mp3", true, false},
        {"Latin", "été.mp3", false, true},
        {"Japanese", "日本の歌.mp3", false, false},
    };
    const UINT codePage = GetACP();
    ASSERT_TRUE(codePage == 1251 || codePage == 1252) << codePage;
    slider::StartSliderModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Scratch(c.file);
        const std::string source = Material("cbr128.mp3");
        ASSERT_TRUE(CopyFileW(Wide(source).c_str(), Wide(path).c_str(), FALSE));
        const bool inCodePage = codePage == 1251 ? c.in1251 : c.in1252;
        EXPECT_EQ(sys::ToAnsiCodePage(path).has_value(), inCodePage);

        window::PlayerState state;
        sys::CurrentServices().CurrentUserRegistry().DeleteKey(kKey);
        {
            sys::Registry registry;
            ASSERT_TRUE(registry.OpenOrCreate(kKey));
            registry.WriteInteger("Left", 30);
            registry.WriteInteger("Top", 40);
            registry.WriteString("start_file", path);
            registry.WriteString("play_list", "noname.m3u");
            registry.WriteInteger("start_vol", -1);
            registry.WriteInteger("start_list", 0);
        }
        TFormm* form = new TFormm(nullptr, state);
        form->MPlayer->SetOutputDevice(TOutputDevice::pcmfile);
        form->MPlayer->SetOutFilename(Scratch("out.wav"));
        form->Show();
        const std::string streamName = form->MPlayer->StreamName();
        if (inCodePage) {
            EXPECT_EQ(streamName, path);
        } else {
            EXPECT_NE(streamName, path);
            EXPECT_TRUE(Ascii(streamName)) << streamName;
        }
        EXPECT_EQ(form->LengthLabel->Caption(), "Len 0:4 min") << "the track was opened";
        EXPECT_TRUE(test::Platform::Get().TakeMessageBoxes().empty());
        ui::Form::Free(form);
        sys::CurrentServices().CurrentUserRegistry().DeleteKey(kKey);
    }
}

} // namespace
