/*
 * Ties a component's Enabled and Interval properties to one backend timer. The constructor and
 * both setters end in Update, which drops the current timer and starts a new one if the settings
 * allow it. Ticks come back through Tick, which runs the handler under the application's Dispatch.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/class_builder.h"

#include <memory>

namespace ui {

const ClassInfo& Timer::StaticClass() {
    static const ClassInfo info = ClassBuilder<Timer>("Timer", &Component::StaticClass())
                                      .Boolean("Enabled", &Timer::Enabled, &Timer::SetEnabled)
                                      .Default(true)
                                      .Integer("Interval", &Timer::Interval, &Timer::SetInterval)
                                      .Default(std::int32_t{1000})
                                      .Event("OnTimer", &Timer::OnTimer)
                                      .Build();
    // Known to the form reader by name once the class is first used.
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

Timer::Timer(Component* owner) : Component(owner) {
    // With the defaults, enabled and 1000 ms, the timer starts here unless the component is being
    // designed.
    Update();
}

Timer::~Timer() {
    // The backend's callback holds this, so it must not outlive the timer.
    if (m_id) CurrentBackend().StopTimer(m_id);
}

void Timer::SetInterval(std::int32_t interval) {
    if (interval < 0 || interval == m_interval) return;
    m_interval = interval;
    Update();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Update();
}

void Timer::Update() {
    Backend& backend = CurrentBackend();
    if (m_id) backend.StopTimer(m_id);
    // Cleared before the test, so a disabled timer or an interval of 0 leaves Running false.
    m_id = 0;
    if (m_enabled && m_interval > 0 && !HasState(ComponentState::Designing))
        m_id = backend.StartTimer(static_cast<std::uint32_t>(m_interval), [this] { Tick(); });
}

void Timer::Tick() {
    if (!OnTimer) return;
    // The handler may destroy this timer, so the event is copied first.
    NotifyEvent handler = OnTimer;
    Application::Instance().Dispatch([&] { handler(*this); });
}

} // namespace ui
