// Until the player window is part of the build, the library shows a plain
// borderless window of the player's size in its place, so that the entry
// points, the host and their tests run.
#include "player_window_kind.h"

#include "ui/application.h"
#include "ui/form.h"

namespace entry {

namespace {

ui::Form* g_window = nullptr;

class StandInWindow : public ui::Form {
public:
    explicit StandInWindow(ui::Component* owner) : Form(owner) {
        SetBorderStyle(ui::FormBorderStyle::None);
        SetCaption("Korvel-soft");
        SetBounds(279, 65, 209, 107);
        OnClose = [](ui::Component&, ui::CloseAction&) {
            ui::Application::Instance().SetOwnerWindow(0);
        };
    }
    ~StandInWindow() override { BeforeDestruction(); }
};

} // namespace

PlayerWindowKind PlayerWindow() {
    return {
        [](ui::Component& owner) -> ui::Form* { return new StandInWindow(&owner); },
        [](ui::Form& window) { window.Close(); },
        [] { return g_window; },
        [](ui::Form* window) { g_window = window; },
    };
}

} // namespace entry
