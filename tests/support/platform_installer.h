#pragma once
// Makes the test program's one platform before its first test and ends it
// after its last.
#include <gtest/gtest.h>

#include <memory>

namespace test {

template <class P> class PlatformInstaller : public ::testing::Environment {
public:
    explicit PlatformInstaller(std::unique_ptr<P>& slot) : m_slot(slot) {}
    void SetUp() override { m_slot = std::make_unique<P>(); }
    void TearDown() override { m_slot.reset(); }

private:
    std::unique_ptr<P>& m_slot;
};

// Registers the installer of a platform of kind P, held in `slot`; called once
// from a namespace-scope initialiser.
template <class P>::testing::Environment* InstallPlatform(std::unique_ptr<P>& slot) {
    return ::testing::AddGlobalTestEnvironment(new PlatformInstaller<P>(slot));
}

} // namespace test
