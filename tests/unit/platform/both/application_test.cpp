/*
 * Checks how the application turns exceptions into message boxes and how it runs posted work. The
 * text tests cover the two rules that shape a message, shortening long names and adding a final
 * full stop. The others throw inside Dispatch or a posted action and read the boxes back through
 * the shared Platform, whose list is emptied by taking it. The last test drives a modal loop with
 * work posted from within.
 */
#include "test_platform.h"

#include "sys/exception.h"
#include "sys/utf8.h"
#include "ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test {
namespace {

TEST(ErrorBoxText, ALongNameInAMessageKeepsItsStartAndItsEnd) {
    // 100 characters at most: 48 from the start, "...", 49 from the end.
    const std::string path = "C:\\" + std::string(100000, 'a') + "\\song.mp3";
    // The 48 characters at the start are "C:\" and 45 letters; the 49 at the end are 40 letters
    // and the 9 of "\song.mp3".
    const std::string shown = sys::ShownName(path);
    EXPECT_EQ(shown, "C:\\" + std::string(45, 'a') + "..." + std::string(40, 'a') + "\\song.mp3");
    EXPECT_EQ(sys::FormatMessage("Не могу открыть файл %s", path), "Не могу открыть файл " + shown);
    const auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };
    struct Case {
        std::string name, shown;
    };
    // The limit is inclusive: 100 characters pass unchanged, while 101 lose four to make room for
    // the three dots. In the third case those are "123" and one b.
    const Case cases[] = {
        {"", ""},
        {std::string(100, 'x'), std::string(100, 'x')},
        {std::string(48, 'a') + "123" + std::string(50, 'b'),
         std::string(48, 'a') + "..." + std::string(49, 'b')},
        // Characters of two bytes stay whole, and the cut falls between them.
        {repeat("ж", 100), repeat("ж", 100)},
        {repeat("ж", 101), repeat("ж", 48) + "..." + repeat("ж", 49)},
        // A byte that is no UTF-8 counts as one character.
        {std::string(110, '\xE9'), std::string(48, '\xE9') + "..." + std::string(49, '\xE9')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::ShownName(c.name), c.shown) << c.name.size();
        // Counted in characters, not bytes: 100 two-byte letters take 200 bytes and still fit.
        EXPECT_LE(sys::Utf8Length(sys::ShownName(c.name)), sys::kShownNameLength);
    }
}

// The last character decides: one that sorts above '.' (0x2E) gets a stop. So '?' (0x3F) gains one
// while '!' (0x21), ')' and a blank do not, and an empty message stays empty.
TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveTheFullStop) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Can't load MPEG library", "Can't load MPEG library."},
        {"Не могу открыть этот файл!", "Не могу открыть этот файл!"},
        {"Некорректный режим", "Некорректный режим."},
        {"Done.", "Done."},
        {"", ""},
        {"trailing blank ", "trailing blank "},
        {"(closed)", "(closed)"},
        {"a-", "a-"},  // '-' is 0x2D, just below
        {"a/", "a/."}, // '/' is 0x2F, just above
        {"code 5", "code 5."},
        {"why?", "why?."},
        {"ё", "ё."}, // a two-byte character
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::Application::ErrorBoxText(c.message), c.shown) << c.message;
}

class HandleExceptionTest : public ::testing::Test {
protected:
    // Drops boxes left by earlier tests, since the platform object is shared and the tests count
    // what they find.
    void SetUp() override { Platform::Get().TakeMessageBoxes(); }
    ui::Application& app = ui::Application::Instance();
};

TEST_F(HandleExceptionTest, ShowsTheStandardErrorBoxWithTheTitle) {
    // The application is a single instance, so the title is put back for the tests that follow.
    std::string oldTitle = app.Title();
    app.SetTitle("Плеер");
    // Dispatch catches what the action throws, so the second call still runs; a standard exception
    // is reported the same way.
    app.Dispatch([] { throw sys::Exception("Сбой при установке даты для 'Left'"); });
    app.Dispatch([] { throw std::runtime_error("plain"); });
    app.SetTitle(oldTitle);

    auto boxes = Platform::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Сбой при установке даты для 'Left'")
        << "an apostrophe lies below the full stop";
    EXPECT_EQ(boxes[0].caption, "Плеер");
    EXPECT_EQ(boxes[0].icon, ui::MessageBoxIcon::Stop);
    EXPECT_EQ(boxes[0].buttons, (std::vector<ui::MessageButton>{{"OK", ui::ModalResult::Ok}}));
    EXPECT_EQ(boxes[1].text, "plain.");
}

TEST_F(HandleExceptionTest, SilentAbortShowsNothingAndStopsTheHandler) {
    bool after = false;
    app.Dispatch([&] {
        throw sys::Abort();
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(Platform::Get().TakeMessageBoxes().empty());
}

TEST_F(HandleExceptionTest, PostedMessagesRunInOrderAndReportTheirErrors) {
    std::vector<int> order;
    app.Post([&] { order.push_back(1); });
    // The error is reported for this action alone, and the one queued after it still runs.
    app.Post([&] { throw sys::Exception("posted"); });
    app.Post([&] { order.push_back(3); });
    app.ProcessMessages();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    auto boxes = Platform::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "posted.");
}

TEST(ModalLoop, RunsUntilFinishedWithMessagesPostedFromInside) {
    int steps = 0;
    bool done = false;
    ui::Application& app = ui::Application::Instance();
    app.Post([&] {
        ++steps;
        // Posted while the loop is already running, so the loop has to pick up new work before its
        // condition can become true.
        app.Post([&] {
            ++steps;
            done = true;
        });
    });
    app.RunModalLoop([&] { return done; });
    EXPECT_EQ(steps, 2);
}

} // namespace
} // namespace test
