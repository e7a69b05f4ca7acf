/*
 * Runs the shared tests on the win32 backend and services, which stay installed from the test
 * environment's set-up to its tear-down. Waits pump the application's messages on the calling
 * thread, and message boxes are answered by a hook that records each request for the tests to
 * collect.
 */
#include "test_platform.h"

#include "platform_installer.h"
#include "wait_scale.h"

#include "ui/application.h"
#include "win32/win32_backend.h"
#include "win32/win32_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace test {

namespace {

class Win32Platform : public Platform {
public:
    Win32Platform() {
        // Answers with the first button's result, or Ok when the request names none. The hook
        // holds this, so the object must stay at its address.
        m_backend.SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return request.buttons.empty() ? ui::ModalResult::Ok : request.buttons.front().result;
        });
        ui::InstallBackend(&m_backend);
        sys::InstallServices(&m_services);
    }
    ~Win32Platform() override {
        // Uninstalled before the members they point to are destroyed.
        sys::InstallServices(nullptr);
        ui::InstallBackend(nullptr);
    }
    bool IsHeadless() const override { return false; }
    void RunFor(unsigned ms) override {
        Run([] { return false; }, ms);
    }
    bool RunUntil(const std::function<bool()>& done, unsigned limitMs) override {
        return Run(done, ScaledLimit(limitMs));
    }
    std::vector<ui::MessageBoxRequest> TakeMessageBoxes() override {
        std::vector<ui::MessageBoxRequest> boxes;
        boxes.swap(m_boxes);
        return boxes;
    }

private:
    static bool Run(const std::function<bool()>& done, unsigned ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is tested before the time, so one already true succeeds even with a limit
        // of 0.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            ui::Application::Instance().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ui::Win32Backend m_backend;
    sys::Win32Services m_services;
    std::vector<ui::MessageBoxRequest> m_boxes;
};

std::unique_ptr<Win32Platform> g_platform;
[[maybe_unused]] ::testing::Environment* const g_installer = InstallPlatform(g_platform);

} // namespace

// Valid only between the environment's SetUp and TearDown; outside them g_platform is null.
Platform& Platform::Get() {
    return *g_platform;
}

} // namespace test
