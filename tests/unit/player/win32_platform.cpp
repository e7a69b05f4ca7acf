/*
 * Runs the tests on the Win32 backend and services, installed once for the whole run, with message
 * boxes answered Ok by a hook that keeps each request for TakeMessageBoxes. RunUntil keeps
 * messages flowing while a test waits.
 */
#include "win32_platform.h"

#include "ui/application.h"
#include "win32/win32_backend.h"
#include "win32/win32_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace test {
namespace {

struct Win32Platform {
    Win32Platform() {
        backend.SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request);
            return ui::ModalResult::Ok;
        });
        ui::InstallBackend(&backend);
        sys::InstallServices(&services);
    }
    ~Win32Platform() {
        // The installed pointers are withdrawn while the members still live; those are destroyed
        // after this body.
        sys::InstallServices(nullptr);
        ui::InstallBackend(nullptr);
    }
    ui::Win32Backend backend;
    sys::Win32Services services;
    std::vector<ui::MessageBoxRequest> boxes;
};

std::unique_ptr<Win32Platform> g_platform;

class Installer : public ::testing::Environment {
public:
    void SetUp() override { g_platform = std::make_unique<Win32Platform>(); }
    void TearDown() override { g_platform.reset(); }
};

// The initializer registers the environment before main runs the tests; googletest owns and
// deletes the Installer.
[[maybe_unused]] ::testing::Environment* const g_installer =
    ::testing::AddGlobalTestEnvironment(new Installer);

} // namespace

std::vector<ui::MessageBoxRequest> TakeMessageBoxes() {
    std::vector<ui::MessageBoxRequest> boxes;
    boxes.swap(g_platform->boxes);
    return boxes;
}

bool RunUntil(const std::function<bool()>& done, unsigned limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The condition is asked before the clock, so with limitMs 0 one that already holds still
    // gives true.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        ui::Application::Instance().ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace test
