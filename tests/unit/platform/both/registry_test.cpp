/*
 * Checks the typed reads and writes of sys::Registry against the current user's store. The fixture
 * deletes the test key around each test, and Put stores values through the backend directly, so
 * reads are tested without relying on the class's own writes. Reads report a problem with an empty
 * optional, while writes throw.
 */
#include "test_platform.h"

#include "sys/registry.h"
#include "sys/services.h"

#include <gtest/gtest.h>

namespace test {
namespace {

const std::string kKey = "Software\\QuavelPlatformTest\\Settings";

class RegistryTest : public ::testing::Test {
protected:
    // Deleting beforehand as well clears what an interrupted run may have left.
    void SetUp() override { Store().DeleteKey("Software\\QuavelPlatformTest"); }
    void TearDown() override { Store().DeleteKey("Software\\QuavelPlatformTest"); }
    static sys::RegistryStore& Store() { return sys::CurrentServices().CurrentUserRegistry(); }

    // Writes a value of any type straight through the backend.
    static void Put(const std::string& name, const sys::RegistryValue& value) {
        auto key =
            Store().OpenKey(kKey, sys::RegistryAccess::Full, sys::KeyCreation::CreateIfMissing);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(key);
        ASSERT_TRUE(Store().SetValue(*key, name, value));
        Store().CloseKey(*key);
    }
};

TEST_F(RegistryTest, OpenExistingDoesNotCreateAndOpenOrCreateDoes) {
    sys::Registry reg;
    EXPECT_FALSE(reg.OpenExisting(kKey));
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_TRUE(reg.OpenOrCreate(kKey));
    reg.CloseKey();
    EXPECT_TRUE(reg.OpenExisting(kKey));
    EXPECT_EQ(reg.Access(), sys::RegistryAccess::Full);
}

TEST_F(RegistryTest, ReadsFollowTheTypeRules) {
    Put("number", sys::RegistryValue::Dword(0xFFFFFFFEu));
    Put("text", sys::RegistryValue::String("Мой файл.mp3"));
    Put("blob", {sys::RegistryType::Binary, 0, {}, {1, 2, 3, 4}});
    sys::Registry reg;
    ASSERT_TRUE(reg.OpenExisting(kKey));

    // The stored 32 bits are read as signed, so 0xFFFFFFFE becomes -2.
    EXPECT_EQ(reg.ReadInteger("NUMBER"), -2) << "names ignore case";
    EXPECT_EQ(reg.ReadInteger("missing"), std::nullopt);
    EXPECT_EQ(reg.ReadInteger("text"), std::nullopt);
    EXPECT_EQ(reg.ReadInteger("blob"), std::nullopt) << "four bytes of binary are no integer";

    EXPECT_EQ(reg.ReadString("text"), "Мой файл.mp3");
    EXPECT_EQ(reg.ReadString("missing"), std::string()) << "a missing string reads as empty";
    EXPECT_EQ(reg.ReadString("number"), std::nullopt);

    // Without an open key even a string read gives no value, unlike a missing name under an open
    // key, which reads as empty.
    sys::Registry closed;
    EXPECT_EQ(closed.ReadInteger("number"), std::nullopt);
    EXPECT_EQ(closed.ReadString("text"), std::nullopt);
}

TEST_F(RegistryTest, WritesRoundTripAndFailuresNameTheValue) {
    sys::Registry reg;
    ASSERT_TRUE(reg.OpenOrCreate(kKey));
    reg.WriteInteger("Left", -279);
    reg.WriteString("start_file", "C:\\Музыка\\a.mp3");
    reg.WriteString("empty", "");
    EXPECT_EQ(reg.ReadInteger("Left"), -279);
    EXPECT_EQ(reg.ReadString("start_file"), "C:\\Музыка\\a.mp3");
    EXPECT_EQ(reg.ReadString("empty"), std::string());
    // Writing replaces the type along with the data, so the integer read that worked above now
    // finds nothing.
    reg.WriteString("Left", "now a string");
    EXPECT_EQ(reg.ReadInteger("Left"), std::nullopt);

    sys::Registry closed;
    try {
        // The key was never opened, and the error must name the value that could not be written.
        closed.WriteInteger("start_vol", 1);
        FAIL() << "no error";
    } catch (const sys::RegistryError& e) {
        EXPECT_EQ(e.Message(), "Сбой при установке даты для 'start_vol'");
    }
    EXPECT_THROW(closed.WriteString("play_list", "x"), sys::RegistryError);
}

} // namespace
} // namespace test
