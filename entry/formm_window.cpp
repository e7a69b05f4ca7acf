// The library's player window: TFormm, with its exit button's action, the
// library's one global reference to it and the state its windows share.
#include "player_window_kind.h"

#include "formm.h"
#include "player_state.h"

#include <memory>

namespace entry {

namespace {
// What the library keeps for its player windows as long as it is loaded.
struct PlayerWindows {
    window::PlayerState state;
    TFormm* formm = nullptr; // the window shown by the last export call
};
} // namespace

PlayerWindowKind PlayerWindow() {
    auto windows = std::make_shared<PlayerWindows>();
    return {
        [windows](ui::Component& owner) -> ui::Form* { return new TFormm(&owner, windows->state); },
        [](ui::Form& window) {
            auto& formm = static_cast<TFormm&>(window);
            formm.SpeedButton5Click(formm);
        },
        [windows]() -> ui::Form* { return windows->formm; },
        [windows](ui::Form* window) { windows->formm = static_cast<TFormm*>(window); },
    };
}

} // namespace entry
