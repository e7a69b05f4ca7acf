// The player window on the real backend, shown for a while (the first
// argument, in ms; default 4000) so that a screenshot can be taken of it
// (take_formm_screenshot.sh). A second argument names a track to start
// with: it is written into the settings first, and the autostart plays it.
#include "formm.h"
#include "settings_schema.h"
#include "slider/slider_module.h"
#include "sys/registry.h"
#include "ui/application.h"
#include "ui/timer.h"
#include "win32/win32_environment.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    unsigned showMs = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4000;
    ui::Win32Environment env;
    slider::StartSliderModule();
    if (argc > 2) {
        sys::Registry registry;
        registry.OpenOrCreate(settings::kKey);
        registry.WriteInteger("start_list", 0);
        registry.WriteInteger("Left", 40);
        registry.WriteInteger("Top", 40);
        registry.WriteString("start_file", argv[2]);
        registry.WriteInteger("start_vol", -1);
        registry.WriteString("play_list", "noname.m3u");
    }
    {
        window::PlayerState state;
        TFormm* form = new TFormm(nullptr, state);
        ui::Timer end(nullptr);
        end.SetInterval(static_cast<std::int32_t>(showMs));
        end.OnTimer = [&](ui::Component&) {
            end.SetEnabled(false);
            form->Close();
        };
        form->Show();
        ui::Application::Instance().RunModalLoop([&] { return !form->Visible(); });
        ui::Form::Free(form);
    }
    return 0;
}
