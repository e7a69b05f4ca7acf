/*
 * Runs the message loop on a simulated clock that moves only in Advance and WaitForMessage, never
 * with real time. ProcessOneMessage takes posted messages first, then the earliest due timer. When
 * neither is ready, WaitForMessage queues an idle action or jumps to the next tick. Message boxes
 * are recorded and answered from a queue.
 */
#include "headless/headless_backend.h"

#include "ui/identifiers.h"
#include "ui/screen.h"

#include <stdexcept>

namespace ui {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

// Stops at each due time on the way: from 0 with a 100 ms timer, Advance(250) ticks at 100 and 200
// and ends at 250. Idle actions already queued stay where they are.
void HeadlessBackend::Advance(std::uint64_t ms) {
    const std::uint64_t target = m_now + ms;
    for (;;) {
        while (ProcessOneMessage()) {
        }
        auto next = NextTimer();
        if (next == m_timers.end() || next->second.due > target) break;
        m_now = next->second.due;
    }
    // A handler that waits in a nested loop can move the clock past the target, and it must not
    // run backwards.
    if (m_now < target) m_now = target;
}

void HeadlessBackend::QueueIdleAction(std::function<void()> action) {
    m_idle.push_back(std::move(action));
}

TimerId HeadlessBackend::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    // With an interval of 0 the timer would stay due at the same moment, and Advance would never
    // finish.
    if (intervalMs == 0) throw std::logic_error("a timer needs an interval above 0");
    TimerId id = m_nextId++;
    m_timers[id] = {intervalMs, m_now + intervalMs,
                    std::make_shared<std::function<void()>>(std::move(tick))};
    return id;
}

void HeadlessBackend::StopTimer(TimerId id) {
    m_timers.erase(id);
}

void HeadlessBackend::Post(std::function<void()> message) {
    m_messages.push_back(std::move(message));
}

std::map<TimerId, HeadlessBackend::TimerEntry>::iterator HeadlessBackend::NextTimer() {
    auto best = m_timers.end();
    // On equal due times the strict comparison keeps the entry that comes first in the map.
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (best == m_timers.end() || it->second.due < best->second.due) best = it;
    return best;
}

bool HeadlessBackend::ProcessOneMessage() {
    if (!m_messages.empty()) {
        // Taken off the queue before it runs, so a nested loop inside the message cannot run it
        // again.
        std::function<void()> message = std::move(m_messages.front());
        m_messages.pop_front();
        message();
        return true;
    }
    auto next = NextTimer();
    if (next == m_timers.end() || next->second.due > m_now) return false;
    // The next due time is set before the tick, since the handler may erase this entry or enter a
    // nested loop that would find it still due.
    next->second.due = m_now + next->second.interval;
    // The handler may stop or restart its own timer, so it runs from a copy.
    std::shared_ptr<std::function<void()>> tick = next->second.tick;
    (*tick)();
    return true;
}

void HeadlessBackend::WaitForMessage() {
    if (!m_messages.empty()) return;
    auto next = NextTimer();
    if (next != m_timers.end() && next->second.due <= m_now) return;
    // Idle work runs before the clock moves on: with a repeating timer the
    // clock would otherwise always have a next tick to move to.
    if (!m_idle.empty()) {
        // Just one action is queued per wait, so messages it posts run before the next idle
        // action.
        m_messages.push_back(std::move(m_idle.front()));
        m_idle.pop_front();
        return;
    }
    if (next != m_timers.end()) {
        m_now = next->second.due;
        return;
    }
    throw std::logic_error("a modal loop waits, but no message, timer or idle action is left");
}

ModalResult HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
    // As a window system's box: it is the active window while it shows, and
    // closing it activates its owner, the host's window, none of ours.
    Screen::Instance().SetActiveForm(nullptr);
    m_boxes.push_back(request);
    if (!m_answers.empty()) {
        ModalResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // With no queued answer, the first button of the request counts as pressed.
    return request.buttons.empty() ? ModalResult::Ok : request.buttons.front().result;
}

void HeadlessBackend::AddResource(ResourceKind kind, const std::string& name,
                                  std::vector<std::uint8_t> bytes) {
    // The upper-cased name is the key, so lookups ignore ASCII case and adding the same kind and
    // name again replaces the bytes.
    m_resources[{kind, UpperCaseAscii(name)}] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> HeadlessBackend::FindResource(ResourceKind kind,
                                                                       const std::string& name) {
    auto it = m_resources.find({kind, UpperCaseAscii(name)});
    if (it == m_resources.end()) return std::nullopt;
    return it->second;
}

Pixel HeadlessBackend::SystemColorPixel(SystemColor which) {
    auto it = m_colors.find(which);
    return it != m_colors.end() ? it->second : DefaultSystemColor(which);
}

} // namespace ui
