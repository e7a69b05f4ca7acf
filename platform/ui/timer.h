#pragma once

#include "ui/backend/backend.h"
#include "ui/component.h"
#include "ui/event.h"

#include <cstdint>

namespace ui {

// A window-message timer: while Enabled and Interval (ms) is above 0 it calls
// OnTimer every Interval ms on the UI thread. Interval 0 never fires. A
// handler may disable the timer, change it or destroy it. An error raised by
// a tick goes to the application's error box; the timer keeps running.
// Changing Interval or Enabled restarts the count.
class Timer : public Component {
public:
    explicit Timer(Component* owner);
    ~Timer() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t Interval() const { return m_interval; }
    // Negative values are refused.
    void SetInterval(std::int32_t interval);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Whether a backend timer runs now.
    bool Running() const { return m_id != 0; }

    NotifyEvent OnTimer;

private:
    void Update();
    void Tick();

    std::int32_t m_interval = 1000;
    bool m_enabled = true;
    TimerId m_id = 0;
};

} // namespace ui
