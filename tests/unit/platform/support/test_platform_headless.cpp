/*
 * Runs the platform tests on a simulated backend, where time passes only when a test advances it.
 * One global platform owns the environment, and both accessors at the end hand it out.
 */
#include "test_platform.h"

#include "platform_installer.h"

#include "PlatformTestResources.h"
#include "headless/headless_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

namespace {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform() : m_env(resources::PlatformTestResources()) {}
    bool IsHeadless() const override { return true; }
    void RunFor(unsigned ms) override { m_env.Backend().Advance(ms); }
    bool RunUntil(const std::function<bool()>& done, unsigned limitMs) override {
        // With a limit of 2, done is asked at 0, 1 and 2 ms, and once more after the third step.
        for (unsigned t = 0; t <= limitMs; ++t) {
            if (done()) return true;
            m_env.Backend().Advance(1);
        }
        return done();
    }
    std::vector<ui::MessageBoxRequest> TakeMessageBoxes() override {
        // Copied before the backend's list is cleared, so the next call returns only newer boxes.
        std::vector<ui::MessageBoxRequest> boxes = m_env.Backend().MessageBoxes();
        m_env.Backend().ClearMessageBoxes();
        return boxes;
    }
    ui::HeadlessEnvironment* Headless() override { return &m_env; }

private:
    ui::HeadlessEnvironment m_env;
};

std::unique_ptr<HeadlessPlatform> g_platform;
[[maybe_unused]] ::testing::Environment* const g_installer = InstallPlatform(g_platform);

} // namespace

Platform& Platform::Get() {
    return *g_platform;
}

ui::HeadlessEnvironment& HeadlessOnly() {
    return *g_platform->Headless();
}

} // namespace test
