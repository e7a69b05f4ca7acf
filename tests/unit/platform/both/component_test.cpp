/*
 * Checks how components own, notify, name and destroy one another by comparing a shared log with
 * the expected sequence of events. Probes append to g_log when they are destroyed and when a
 * notification reaches them, so the order of entries is the order of the calls. The fixture
 * empties the log before each test, and tests clear it again after setup to leave only the events
 * they are about.
 */
#include "ui/component.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

std::vector<std::string> g_log;

// Logs its destruction and the notifications it receives.
class Probe : public ui::Component {
public:
    // The base constructor announces the newcomer to its owner before SetName runs, so arrivals
    // are logged with an empty name.
    Probe(ui::Component* owner, const std::string& name) : Component(owner) { SetName(name); }
    ~Probe() override { g_log.push_back("~" + Name()); }
    void Notification(ui::Component& c, ui::Operation op) override {
        g_log.push_back(Name() + (op == ui::Operation::Insert ? "+" : "-") + c.Name());
        // The base call passes the news on to the probe's own components; that is how B1 hears of
        // C through B.
        Component::Notification(c, op);
    }
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

// B1 goes while B is being destroyed, after "~B" is logged. By then B is no longer a Probe, so no
// "B-B1" appears.
TEST_F(ComponentTest, OwnerDestroysItsComponentsLastCreatedFirst) {
    auto owner = std::make_unique<ui::Component>(nullptr);
    new Probe(owner.get(), "A");
    auto* b = new Probe(owner.get(), "B");
    new Probe(b, "B1");
    new Probe(owner.get(), "C");
    g_log.clear();
    owner.reset();
    // Each departure is told to the remaining siblings (and on to theirs).
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"~C", "A-C", "B-C", "B1-C", "~B", "~B1", "A-B", "~A"}));
}

TEST_F(ComponentTest, OwnerAndSiblingsHearWhenAComponentComesAndGoes) {
    Probe owner(nullptr, "Owner");
    auto* a = new Probe(&owner, "A");
    auto* b = new Probe(&owner, "B");
    // Arrivals are told while the newcomer is still being made, before its name.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Owner+", "Owner+", "A+"}));
    g_log.clear();
    // Deleting an owned component by hand takes it off the owner's list, so the owner won't delete
    // it a second time.
    delete a;
    EXPECT_EQ(g_log, (std::vector<std::string>{"~A", "Owner-A", "B-A"}));
    EXPECT_EQ(owner.Components(), std::vector<ui::Component*>{b});
}

TEST_F(ComponentTest, FreeNotificationReachesAnInterestedComponentElsewhere) {
    Probe watcher(nullptr, "Watcher");
    {
        Probe watched(nullptr, "Watched");
        // Neither component owns the other, so this registration is what brings the news to the
        // watcher.
        watcher.FreeNotification(watched);
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"~Watched", "Watcher-Watched"}));
}

TEST_F(ComponentTest, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
    ui::Component owner(nullptr);
    // Declared after the owner, these locals are destroyed before it and leave its list, so it
    // never deletes a stack object.
    ui::Component a(&owner);
    a.SetName("Button1");
    ui::Component b(&owner);
    for (const char* bad : {"1abc", "a b", "a-b", "ä", "Button1", "BUTTON1"})
        EXPECT_THROW(b.SetName(bad), ui::ComponentError) << bad;
    EXPECT_EQ(b.Name(), "");
    b.SetName("_x2");
    EXPECT_EQ(owner.FindComponent("_X2"), &b);
    a.SetName("button1"); // renaming itself in another case is fine
    EXPECT_EQ(owner.FindComponent("BUTTON1"), &a);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST_F(ComponentTest, StatesAndDestroyingFlag) {
    ui::Component c(nullptr);
    c.SetState(ui::ComponentState::Loading);
    c.SetState(ui::ComponentState::Reading);
    c.ClearState(ui::ComponentState::Loading);
    EXPECT_FALSE(c.HasState(ui::ComponentState::Loading));
    EXPECT_TRUE(c.HasState(ui::ComponentState::Reading));

    bool destroying = false;
    // Reports through a pointer because the child is gone when the result is checked. Its owner
    // must still be reachable and already marked as being destroyed.
    struct Child : ui::Component {
        bool* seen;
        Child(ui::Component* o, bool* s) : Component(o), seen(s) {}
        ~Child() override { *seen = Owner() && Owner()->HasState(ui::ComponentState::Destroying); }
    };
    auto* owner = new ui::Component(nullptr);
    new Child(owner, &destroying);
    delete owner;
    EXPECT_TRUE(destroying);
}

} // namespace
} // namespace test
