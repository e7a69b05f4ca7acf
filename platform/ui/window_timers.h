#pragma once

#include "ui/backend/backend.h"
#include "ui/event.h"

#include <cstdint>
#include <map>

namespace ui {

// Numbered timers of one window, for custom controls: Start(number, ms)
// (re)starts timer `number`, Stop ends it, and every tick calls OnTimer with
// the number. An interval of 0 stops the timer. Errors raised by OnTimer go
// to the application's error box.
class WindowTimers {
public:
    WindowTimers() = default;
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    void Start(int number, std::uint32_t intervalMs);
    void Stop(int number);
    void StopAll();
    bool IsRunning(int number) const { return m_running.count(number) != 0; }

    Event<void(int number)> OnTimer;

private:
    std::map<int, TimerId> m_running;
};

} // namespace ui
