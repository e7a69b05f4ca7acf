#pragma once

#include "ui/color.h"
#include "ui/message_box.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using TimerId = std::uint32_t;

enum class ResourceKind { Bitmap, Icon, Cursor, FormDesign };

class WindowSystem;

// The backend contract of the user-interface side: timers and the message
// queue of the UI thread, message boxes, the module's named resources and
// the system colours. One backend is installed per process and every call
// comes from the UI thread. Callbacks run from ProcessOneMessage; a callback
// may stop its own timer or others, and may process messages itself
// (nested). Callbacks must not throw; the platform's wrappers send errors to
// the application object.
class Backend {
public:
    virtual ~Backend() = default;

    // Starts a repeating timer; intervalMs is above 0.
    virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(TimerId id) = 0;

    virtual void Post(std::function<void()> message) = 0;
    // Runs one waiting message or due timer tick; false when nothing waits.
    virtual bool ProcessOneMessage() = 0;
    // Blocks until something waits to be processed.
    virtual void WaitForMessage() = 0;
    // True once the thread was asked to quit; modal loops then end.
    virtual bool Terminated() const { return false; }

    virtual ModalResult ShowMessageBox(const MessageBoxRequest& request) = 0;

    // A named resource of the module as file bytes (BMP, ICO, CUR, form
    // stream); nullopt when there is none of that name and kind.
    virtual std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind,
                                                                  const std::string& name) = 0;

    virtual Pixel SystemColorPixel(SystemColor which) = 0;

    // The windowing half: peers of windowed controls, screen, cursors,
    // hints, file dialogs (ui/window_system.h).
    virtual WindowSystem& Windows() = 0;
};

// Installs the process's backend; the caller keeps ownership and uninstalls
// (nullptr) before destroying it.
void InstallBackend(Backend* backend);
Backend* InstalledBackend();
// The installed backend; throws std::logic_error when none is installed.
Backend& CurrentBackend();

} // namespace ui
