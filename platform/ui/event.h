#pragma once

#include <functional>
#include <string>
#include <utility>

namespace ui {

class Component;

// An event: a callable plus, when it was bound by name (from a form stream),
// the handler's name, which the stream writer stores. Empty when unassigned;
// callers check Assigned() before each call.
template <class Signature> class Event;

template <class R, class... Args> class Event<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Event() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Event> &&
                                                std::is_constructible_v<Function, F>>>
    Event(F&& function) : m_function(std::forward<F>(function)) {}

    bool Assigned() const { return static_cast<bool>(m_function); }
    explicit operator bool() const { return Assigned(); }
    R operator()(Args... args) const { return m_function(std::forward<Args>(args)...); }

    // The name of the handler it was bound to; empty for an anonymous callable.
    const std::string& HandlerName() const { return m_handlerName; }
    void Bind(Function function, std::string handlerName) {
        m_function = std::move(function);
        m_handlerName = std::move(handlerName);
    }
    void Clear() {
        m_function = nullptr;
        m_handlerName.clear();
    }

private:
    Function m_function;
    std::string m_handlerName;
};

// The platform's notification: the sender only.
using NotifyEvent = Event<void(Component& sender)>;

} // namespace ui
