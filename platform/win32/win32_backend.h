#pragma once

#include "ui/backend/backend.h"
#include "win32/win32_window_system.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace ui {

// The real backend: hidden message windows for timers and posted work, one
// for each thread that starts a timer or posts (made at its first need, so
// that the thread that uses the platform gets the ticks, whichever thread
// made the backend), MessageBoxW for message boxes (button captions and
// centring set through a hook), resources from a module's resource section
// and the system colours from GetSysColor.
class Win32Backend : public Backend {
public:
    // resourceModule: the HMODULE whose resources are used; nullptr means
    // the module that contains this code (the DLL, or the program).
    explicit Win32Backend(void* resourceModule = nullptr);
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // For automation and tests: answers message boxes instead of showing them.
    void SetMessageBoxHook(std::function<ModalResult(const MessageBoxRequest&)> hook) {
        m_boxHook = std::move(hook);
    }
    const std::function<ModalResult(const MessageBoxRequest&)>& MessageBoxHook() const {
        return m_boxHook;
    }

    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    void Post(std::function<void()> message) override;
    bool ProcessOneMessage() override;
    void WaitForMessage() override;
    bool Terminated() const override { return m_quit; }
    ModalResult ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::vector<std::uint8_t>> FindResource(ResourceKind kind,
                                                          const std::string& name) override;
    Pixel SystemColorPixel(SystemColor which) override;
    Win32WindowSystem& Windows() override { return m_windows; }

    // Called by the window procedure.
    void OnTimer(std::uintptr_t id);
    void OnPosted(void* window);

private:
    // The calling thread's message window.
    void* Sink();

    struct RunningTimer {
        std::shared_ptr<std::function<void()>> tick;
        void* window;
    };
    void* m_module = nullptr;
    TimerId m_nextId = 1;
    std::map<unsigned long, void*> m_sinks; // by thread id
    std::map<TimerId, RunningTimer> m_timers;
    std::map<void*, std::deque<std::function<void()>>> m_posted; // by window
    std::function<ModalResult(const MessageBoxRequest&)> m_boxHook;
    bool m_quit = false;
    Win32WindowSystem m_windows;
};

} // namespace ui
