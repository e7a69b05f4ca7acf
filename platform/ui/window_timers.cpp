/*
 * Keeps a map from caller-chosen numbers to backend timers; each tick runs the handler through the
 * application's Dispatch.
 */
#include "ui/window_timers.h"

#include "ui/application.h"

namespace ui {

WindowTimers::~WindowTimers() {
    StopAll();
}

void WindowTimers::Start(int number, std::uint32_t intervalMs) {
    Stop(number);
    if (intervalMs == 0) return;
    m_running[number] = CurrentBackend().StartTimer(intervalMs, [this, number] {
        if (!OnTimer) return;
        // The copy keeps the running handler intact even if it reassigns OnTimer.
        auto handler = OnTimer;
        Application::Instance().Dispatch([&] { handler(number); });
    });
}

void WindowTimers::Stop(int number) {
    auto it = m_running.find(number);
    if (it == m_running.end()) return;
    CurrentBackend().StopTimer(it->second);
    m_running.erase(it);
}

void WindowTimers::StopAll() {
    // Stop erases the entry, so begin() is read afresh.
    while (!m_running.empty())
        Stop(m_running.begin()->first);
}

} // namespace ui
