/*
 * Checks the library and file services against the real Windows loader, with a module and an
 * executable that lie in one folder.
 */
#include "test_platform.h"

#include "sys/files.h"
#include "sys/library.h"

#include <gtest/gtest.h>

namespace test {
namespace {

std::string Beside(const std::string& name) {
    std::string self = sys::MainModulePath();
    // With no separator in the path, npos + 1 wraps to 0 and the bare name is returned.
    return self.substr(0, self.find_last_of("\\/") + 1) + name;
}

TEST(Win32Library, LoadsLooksUpAndFreesARealLibrary) {
    sys::ModuleHandle module = sys::LoadLibrary(Beside("platform_test_module.dll"));
    ASSERT_NE(module, 0u);
    // A __stdcall export can carry its decorated name, with the argument bytes after the @, or the
    // plain one, so both are tried.
    void* entry = sys::LibraryEntry(module, "Answer@0");
    if (!entry) entry = sys::LibraryEntry(module, "Answer");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(reinterpret_cast<int(__stdcall*)()>(entry)(), 42);
    EXPECT_EQ(sys::LibraryEntry(module, "NoSuchEntry"), nullptr);
    EXPECT_TRUE(sys::FreeLibrary(module));
    // A missing library is a result, not a box from the loader.
    EXPECT_EQ(sys::LoadLibrary(Beside("mpegdll_missing.dll")), 0u);
}

TEST(Win32Files, MainModuleIsTheProgram) {
    std::string self = sys::MainModulePath();
    EXPECT_NE(self.find("platform_win32_test.exe"), std::string::npos) << self;
    EXPECT_EQ(self[1], ':');
}

} // namespace
} // namespace test
