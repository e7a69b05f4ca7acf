#pragma once

#include "headless/headless_window_system.h"
#include "ui/backend/backend.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>

namespace ui {

// The in-memory backend: a virtual clock that only moves when told,
// a queue of posted messages, message boxes recorded and answered by
// script, resources from a table. Nothing sleeps.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Virtual time in ms since the backend was made.
    std::uint64_t Now() const { return m_now; }
    // Moves the clock forward by ms, running the waiting messages and every
    // timer tick that falls due, in time order (ties: the earlier started
    // timer first). A handler may process messages or advance the clock
    // itself (nested).
    void Advance(std::uint64_t ms);
    // Timers that are running.
    std::size_t TimerCount() const { return m_timers.size(); }

    // Runs when a modal loop would wait with no message and no timer tick
    // due now, before the clock moves on to the next tick; the way a test
    // acts inside a modal loop. A loop that waits with nothing left to do
    // throws std::logic_error.
    void QueueIdleAction(std::function<void()> action);

    // Message boxes shown so far, and scripted answers taken in order; a box
    // without a scripted answer gets its first button's result.
    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_boxes; }
    void ClearMessageBoxes() { m_boxes.clear(); }
    void ScriptMessageBoxAnswer(ModalResult answer) { m_answers.push_back(answer); }

    void AddResource(ResourceKind kind, const std::string& name, std::vector<std::uint8_t> bytes);
    void SetSystemColor(SystemColor which, Pixel value) { m_colors[which] = value; }

    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    void Post(std::function<void()> message) override;
    bool ProcessOneMessage() override;
    void WaitForMessage() override;
    ModalResult ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind,
                                                          const std::string& name) override;
    Pixel SystemColorPixel(SystemColor which) override;
    HeadlessWindowSystem& Windows() override { return m_windows; }

private:
    struct TimerEntry {
        std::uint32_t interval;
        std::uint64_t due;
        std::shared_ptr<std::function<void()>> tick;
    };
    std::map<TimerId, TimerEntry>::iterator NextTimer();

    std::uint64_t m_now = 0;
    TimerId m_nextId = 1;
    std::map<TimerId, TimerEntry> m_timers;
    std::deque<std::function<void()>> m_messages;
    std::deque<std::function<void()>> m_idle;
    std::vector<MessageBoxRequest> m_boxes;
    std::deque<ModalResult> m_answers;
    std::map<std::pair<ResourceKind, std::string>, std::vector<std::uint8_t>> m_resources;
    std::map<SystemColor, Pixel> m_colors;
    HeadlessWindowSystem m_windows;
};

} // namespace ui
