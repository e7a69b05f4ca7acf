#pragma once

#include "player_window_kind.h"

#include <cstdint>
#include <memory>

namespace ui {
class Component;
}

namespace entry {

// The library behind the three entry points: shows the player window
// modally (OpenModal) or modelessly (OpenModeless), runs its exit action
// (Close), and at unload destroys the windows that still exist.
//
// Every window belongs to one root component that stands for the
// application object (through a holder of its own, as each window bears
// its design's name). No error and no exception leaves these operations:
// errors go to the application object's error box. Call them on the UI
// thread with a backend installed.
class PlayerLibrary {
public:
    explicit PlayerLibrary(PlayerWindowKind kind);
    ~PlayerLibrary();
    PlayerLibrary(const PlayerLibrary&) = delete;
    PlayerLibrary& operator=(const PlayerLibrary&) = delete;

    // The owner window becomes hostWindow; a window is made, stored in the
    // reference, repainted and shown modally; after it has closed it is
    // hidden and destroyed, and the reference emptied.
    void OpenModal(std::uintptr_t hostWindow) noexcept;
    // As OpenModal up to the repaint, then shown modelessly; returns at once.
    void OpenModeless(std::uintptr_t hostWindow) noexcept;
    // The exit action of the window the reference names; nothing when empty.
    void Close() noexcept;
    // Destroys every window still owned (without closing it first and
    // without its destruction event) and empties the reference.
    void DestroyWindows() noexcept;

    // The windows that exist, for tests.
    std::size_t WindowCount() const;

private:
    ui::Form* Open(std::uintptr_t hostWindow);

    PlayerWindowKind m_kind;
    std::unique_ptr<ui::Component> m_root;
};

} // namespace entry
