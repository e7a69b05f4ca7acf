// The entry points' order of effects, with a window that records what
// happens to it, on the headless backend.
#include "player_library.h"

#include "headless/headless_environment.h"
#include "sys/exception.h"
#include "ui/application.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shows up in the journal in decimal, as 4660.
constexpr std::uintptr_t kHost = 0x1234;

// Shared by the fixture, the callbacks and the recording windows, which hold it by reference, so
// it must outlive them. The two failure flags are read at the moment of the call, so a test can
// switch them while a modal loop runs.
struct Journal {
    std::vector<std::string> lines;
    ui::Form* reference = nullptr;
    bool saveFails = false;
    bool createFails = false;
    // Gives each window its number, starting at 1. A creation that fails throws before the
    // increment and uses up no number.
    int made = 0;
};

// A player window in miniature: its creation sees the owner window, its
// closing resets it (as the player window's closing step does), and every
// step is written down.
class RecordingWindow : public ui::Form {
public:
    RecordingWindow(ui::Component* owner, Journal& journal, int number)
        : Form(owner), m_journal(journal), m_number(number) {
        // Reads the owner during construction, so the line proves that the library had set it
        // before it asked for the window.
        Log("create, owner " + std::to_string(ui::Application::Instance().OwnerWindow()));
        SetName("Formm"); // every window bears its design's name
        SetBorderStyle(ui::FormBorderStyle::None);
        SetBounds(279, 65, 209, 107);
        OnActivate = [this](ui::Component&) { Log("activate"); };
        OnDestroy = [this](ui::Component&) { Log("destruction step"); };
        OnClose = [this](ui::Component&, ui::CloseAction&) {
            Log("close");
            // Leaves no owner behind after a close, so the next opening has to set it again;
            // several tests check for this zero.
            ui::Application::Instance().SetOwnerWindow(0);
        };
    }
    ~RecordingWindow() override {
        // Called while this class's members still exist, because the handlers set in the
        // constructor capture this and write to the journal through them.
        BeforeDestruction();
        Log("destroy");
    }
    void Repaint() override {
        Log("repaint");
        Form::Repaint();
    }
    void Log(const std::string& line) {
        m_journal.lines.push_back("window " + std::to_string(m_number) + ": " + line);
    }

private:
    Journal& m_journal;
    int m_number;
};

// Fills the structure by position: make a window, save and close it, read the reference, set the
// reference. The library reaches windows through these callbacks, so the tests can watch or break
// each step.
entry::PlayerWindowKind RecordingKind(Journal& journal) {
    return {
        [&journal](ui::Component& owner) -> ui::Form* {
            if (journal.createFails) throw sys::Exception("Out of resources");
            return new RecordingWindow(&owner, journal, ++journal.made);
        },
        [&journal](ui::Form& window) {
            // Logged before the possible throw, so a failed attempt leaves a "save" line without a
            // "close" line after it.
            static_cast<RecordingWindow&>(window).Log("save");
            if (journal.saveFails) throw sys::Exception("Сбой при установке даты для 'start_list'");
            window.Close();
        },
        [&journal] { return journal.reference; },
        [&journal](ui::Form* window) {
            journal.lines.push_back(window ? "reference set" : "reference emptied");
            journal.reference = window;
        },
    };
}

class PlayerLibraryTest : public ::testing::Test {
protected:
    // Makes the headless backend know the host as a window of the thread, so that its enabled
    // state can be followed while a player is modal.
    PlayerLibraryTest() { env.Backend().Windows().AddThreadWindow(kHost); }

    // Runs `action` inside the next modal loop, when it waits.
    void WhenModal(std::function<void()> action) { env.Backend().QueueIdleAction(action); }
    // Swapping empties the journal, so each call returns just what happened since the previous
    // one. A bare call discards the lines of the set-up steps.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        lines.swap(journal.lines);
        return lines;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : env.Backend().MessageBoxes())
            texts.push_back(box.text);
        env.Backend().ClearMessageBoxes();
        return texts;
    }

    // Members are destroyed in reverse order: the library goes first, then the journal its
    // callbacks refer to, and the headless environment last.
    ui::HeadlessEnvironment env;
    Journal journal;
    entry::PlayerLibrary library{RecordingKind(journal)};
};

TEST_F(PlayerLibraryTest, OpenModalRunsItsStepsInOrderAndCloseDlgEndsIt) {
    bool hostDisabled = false;
    ui::Form* shown = nullptr;
    // Queued beforehand because OpenModal blocks until the window closes. The host's disabled
    // state and the reference are sampled inside the loop, since both are undone by the time it
    // returns.
    WhenModal([&] {
        hostDisabled = !env.Backend().Windows().ForeignWindowEnabled(kHost);
        shown = journal.reference;
        journal.lines.push_back("CloseDlg");
        library.Close();
    });
    library.OpenModal(kHost);

    // The reference is set before the first repaint, so CloseDlg can find the window as soon as
    // the loop runs, and it is emptied after the window is destroyed.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "window 1: create, owner 4660",
                           "reference set",
                           "window 1: repaint",
                           "window 1: activate",
                           "CloseDlg",
                           "window 1: save",
                           "window 1: close",
                           "window 1: destruction step",
                           "window 1: destroy",
                           "reference emptied",
                       }));
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(hostDisabled) << "the host's window is disabled while the player is modal";
    EXPECT_TRUE(env.Backend().Windows().ForeignWindowEnabled(kHost));
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), 0u);
    EXPECT_EQ(library.WindowCount(), 0u);
}

// Tries Close before any window was made and again after a modal window has gone; the reference is
// empty both times, so there is nothing to save, close or report.
TEST_F(PlayerLibraryTest, CloseDlgWithoutAWindowDoesNothing) {
    library.Close();
    WhenModal([&] { library.Close(); });
    library.OpenModal(kHost);
    Lines();
    library.Close(); // after open_mpg has returned
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PlayerLibraryTest, FailedSaveShowsTheErrorAndKeepsTheModalWindowOpen) {
    WhenModal([&] {
        journal.saveFails = true;
        library.Close();
    });
    // The second action runs only if the loop survives the failed save. It clears the failure and
    // closes, giving two saves but one close in total.
    WhenModal([&] {
        EXPECT_NE(journal.reference, nullptr) << "the window still runs";
        journal.saveFails = false;
        library.Close();
    });
    library.OpenModal(kHost);
    // The text ends in an apostrophe, which lies below the full stop in character order, so the
    // box adds no stop.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Сбой при установке даты для 'start_list'"}));
    const auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "window 1: save"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "window 1: close"), 1);
    EXPECT_EQ(journal.reference, nullptr);
}

TEST_F(PlayerLibraryTest, ModelessWindowStaysHiddenAfterClosingAndClosesAgain) {
    library.OpenModeless(kHost);
    ASSERT_NE(journal.reference, nullptr);
    ui::Form* window = journal.reference;
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"window 1: create, owner 4660", "reference set",
                                                 "window 1: repaint", "window 1: activate"}));

    window->Close(); // the exit button's close, without saving
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(journal.reference, window) << "the reference keeps naming the hidden window";
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), 0u);
    library.Close();
    // The first "close" comes from the window's own Close above. The library then saves and closes
    // the hidden window once more, because the reference still names it.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"window 1: close", "window 1: save", "window 1: close"}));
    EXPECT_EQ(library.WindowCount(), 1u);
}

// The first window stays visible and is still counted, but once the reference names the second
// one, Close no longer reaches it.
TEST_F(PlayerLibraryTest, SecondOpenDlgReplacesTheReferenceAndCloseDlgClosesOnlyIt) {
    library.OpenModeless(kHost);
    ui::Form* first = journal.reference;
    library.OpenModeless(kHost);
    ui::Form* second = journal.reference;
    ASSERT_NE(first, second);
    EXPECT_EQ(library.WindowCount(), 2u);
    Lines();

    library.Close();
    const auto lines = Lines();
    // Guards the two indexed reads below, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "window 2: save");
    EXPECT_EQ(lines[1], "window 2: close");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "window 1: close"), 0);
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
}

TEST_F(PlayerLibraryTest, HostHandleZeroShowsWithoutAnOwner) {
    // Without this queued close the modal loop would have nothing to end it.
    WhenModal([&] { library.Close(); });
    library.OpenModal(0);
    EXPECT_EQ(Lines().front(), "window 1: create, owner 0");
}

TEST_F(PlayerLibraryTest, EachOpenSetsTheOwnerAfresh) {
    library.OpenModeless(kHost);
    library.Close();
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), 0u);
    WhenModal([&] { library.Close(); });
    // 0x99 is 153 in decimal, and the window is number 2 because the modeless one was made first.
    library.OpenModal(0x99);
    const auto lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "window 2: create, owner 153"), lines.end());
}

TEST_F(PlayerLibraryTest, ErrorWhileMakingTheWindowIsShownAndNothingEscapes) {
    journal.createFails = true;
    EXPECT_NO_THROW(library.OpenModal(kHost));
    EXPECT_NO_THROW(library.OpenModeless(kHost));
    // One box for each opening. The messages end in a letter, so a full stop is added to the
    // thrown text.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Out of resources.", "Out of resources."}));
    EXPECT_EQ(journal.reference, nullptr);
    EXPECT_EQ(library.WindowCount(), 0u);
}

// At unload nothing runs but the destruction: neither the closing nor the
// window's destruction step (which would process waiting messages under the
// loader's lock).
TEST_F(PlayerLibraryTest, UnloadDestroysRemainingWindowsWithoutClosingThem) {
    library.OpenModeless(kHost);
    library.OpenModeless(kHost);
    Lines();
    library.DestroyWindows();
    const auto lines = Lines();
    // The reference is emptied before any window goes, and the windows go newest first. The later
    // Close therefore finds nothing to act on.
    EXPECT_EQ(lines, (std::vector<std::string>{"reference emptied", "window 2: destroy",
                                               "window 1: destroy"}));
    EXPECT_EQ(library.WindowCount(), 0u);
    library.Close();
    EXPECT_TRUE(Lines().empty());
}

} // namespace
