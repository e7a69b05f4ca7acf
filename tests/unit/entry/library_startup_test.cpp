// The library's start-up with the DLL's own resources: the slider's hand
// cursor enters the cursor table as number 14000, before any window.
#include "library_startup.h"

#include "QuavelResources.h"
#include "headless/headless_environment.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryStartup, EntersTheSlidersHandCursorAsNumber14000) {
    ui::HeadlessEnvironment env(resources::QuavelResources());
    entry::StartLibrary();
    const ui::Cursor* hand = ui::Screen::Instance().CursorImage(14000);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(ui::Screen::Instance().Forms().empty()) << "no window exists after start-up";
}

} // namespace
