// The library's player window: TFormm, with its exit button's action and the
// library-wide Formm.
#include "player_window_kind.h"

#include "formm.h"
#include "window_state.h"

namespace entry {

PlayerWindowKind PlayerWindow() {
    return {
        [](ui::Component& owner) -> ui::Form* { return new TFormm(&owner); },
        [](ui::Form& window) {
            auto& formm = static_cast<TFormm&>(window);
            formm.SpeedButton5Click(formm);
        },
        []() -> ui::Form* { return Formm; },
        [](ui::Form* window) { Formm = static_cast<TFormm*>(window); },
    };
}

} // namespace entry
