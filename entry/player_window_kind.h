#pragma once

#include <functional>

namespace ui {
class Component;
class Form;
} // namespace ui

namespace entry {

// What the library's entry points need of the player window: how to make
// one (its creation step runs inside), its exit action (save the settings,
// then close), and the library's one global reference to it.
struct PlayerWindowKind {
    std::function<ui::Form*(ui::Component& owner)> create;
    std::function<void(ui::Form& window)> exit;
    std::function<ui::Form*()> reference;
    std::function<void(ui::Form* window)> setReference;
};

// The kind the library ships: the player window TFormm, its reference
// Formm and the state its windows share, which live as long as the kind.
PlayerWindowKind PlayerWindow();

} // namespace entry
