#include "player_library.h"

#include "ui/application.h"
#include "ui/component.h"
#include "ui/form.h"

namespace entry {

namespace {

// Frees what an owner holds, the last first; a window goes through
// Form::Free, the way windows are destroyed.
void FreeOwned(ui::Component& owner) {
    while (!owner.Components().empty()) {
        ui::Component* last = owner.Components().back();
        if (auto* window = dynamic_cast<ui::Form*>(last))
            ui::Form::Free(window);
        else
            delete last;
    }
}

// The application object's stand-in as the owner of the library's windows.
class WindowRoot : public ui::Component {
public:
    WindowRoot() : Component(nullptr) {}
};

// Holds one window for the root. Every player window bears its design's
// name, and names are unique among one owner's components, so each window
// has an owner of its own; two modeless windows can then live side by side.
class WindowHolder : public ui::Component {
public:
    explicit WindowHolder(ui::Component& root) : Component(&root) {}
    ~WindowHolder() override { FreeOwned(*this); }
};

// Runs a step; whatever escapes it goes to the application object's error
// box, and anything the error box itself raises is dropped, so that nothing
// crosses the entry point.
template <class Step> bool Guarded(Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        try {
            ui::Application::Instance().HandleException();
        } catch (...) {
            // The error box itself failed; there is no one left to tell.
        }
        return false;
    }
}

} // namespace

PlayerLibrary::PlayerLibrary(PlayerWindowKind kind)
    : m_kind(std::move(kind)), m_root(std::make_unique<WindowRoot>()) {}

PlayerLibrary::~PlayerLibrary() {
    DestroyWindows();
}

ui::Form* PlayerLibrary::Open(std::uintptr_t hostWindow) {
    ui::Application::Instance().SetOwnerWindow(hostWindow);
    auto holder = std::make_unique<WindowHolder>(*m_root);
    ui::Form* window = m_kind.create(*holder);
    holder.release();
    m_kind.setReference(window);
    window->Repaint();
    return window;
}

void PlayerLibrary::OpenModal(std::uintptr_t hostWindow) noexcept {
    ui::Form* window = nullptr;
    Guarded([&] {
        window = Open(hostWindow);
        window->ShowModal();
    });
    if (!window) return;
    Guarded([&] {
        window->Hide();
        ui::Component* holder = window->Owner();
        ui::Form::Free(window);
        delete holder;
    });
    m_kind.setReference(nullptr);
}

void PlayerLibrary::OpenModeless(std::uintptr_t hostWindow) noexcept {
    Guarded([&] { Open(hostWindow)->Show(); });
}

void PlayerLibrary::Close() noexcept {
    Guarded([&] {
        if (ui::Form* window = m_kind.reference()) m_kind.exit(*window);
    });
}

void PlayerLibrary::DestroyWindows() noexcept {
    Guarded([&] {
        m_kind.setReference(nullptr);
        // Nothing runs at unload but the destruction itself: a window's own
        // destruction step, which processes the waiting messages (a timer
        // tick could start the next track and wait for the decoder under
        // the loader's lock), is left out.
        for (ui::Component* holder : m_root->Components())
            for (ui::Component* owned : holder->Components())
                if (auto* window = dynamic_cast<ui::Form*>(owned)) window->OnDestroy = nullptr;
        FreeOwned(*m_root);
    });
}

std::size_t PlayerLibrary::WindowCount() const {
    return m_root->Components().size();
}

} // namespace entry
