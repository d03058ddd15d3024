/*
 * Tests the holder of a user record, which wraps a protobuf message and hands it out by reference.
 * The setters for name and password fill single fields and refuse empty values, while setUser
 * replaces the whole record. The tests use Registry objects of their own; only the last one
 * touches the shared instance, to compare its address.
 */
#include "core/lib/registry.h"

#include "support/acelogrecorder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RegistryTest, EmptyRecordGivesEmptyNameAndPassword)
{
    Registry registry;
    EXPECT_EQ("", registry.getUserName());
    EXPECT_EQ("", registry.getUserPassword());
    EXPECT_EQ(0U, registry.getUser().ByteSizeLong());
}

TEST(RegistryTest, SetPasswordCreatesTheDescriptorWithOnlyThePassword)
{
    Registry registry;
    registry.setUserPassword("c2VjcmV0");
    ASSERT_TRUE(registry.getUser().has_user_security_descriptor());
    const auto &descriptor = registry.getUser().user_security_descriptor();
    std::vector<const google::protobuf::FieldDescriptor *> present;
    // ListFields gives just the fields that are set, so a size of 1 proves that nothing else was
    // filled in.
    descriptor.GetReflection()->ListFields(descriptor, &present);
    ASSERT_EQ(1U, present.size());
    EXPECT_EQ("password", present.front()->name());
    EXPECT_EQ("c2VjcmV0", registry.getUserPassword());
}

TEST(RegistryTest, EmptyNameOrPasswordIsAFailedCheckAndChangesNothing)
{
    Registry registry;
    registry.setUserName("a1b2c3");
    registry.setUserPassword("c2VjcmV0");
    const AceLogRecorder log;
    // The failed check logs its condition and the values set above stay.
    registry.setUserName("");
    registry.setUserPassword("");
    EXPECT_TRUE(log.contains("! userName.empty()"));
    EXPECT_TRUE(log.contains("! userPassword.empty()"));
    EXPECT_EQ("a1b2c3", registry.getUserName());
    EXPECT_EQ("c2VjcmV0", registry.getUserPassword());
}

TEST(RegistryTest, SetUserReplacesAndClearEmpties)
{
    Registry registry;
    registry.setUserName("old");
    vuka::data::User user;
    user.set_user_id(42);
    user.set_user_first_name("Ada");
    registry.setUser(user);
    EXPECT_EQ(42, registry.getUser().user_id());
    EXPECT_FALSE(registry.getUser().has_user_name());

    // Edits through the reference change the registry itself; the const view reads the same
    // record.
    registry.getUser().set_user_last_name("Lovelace");
    const Registry &view = registry;
    EXPECT_EQ("Lovelace", view.getUser().user_last_name());

    registry.clear();
    EXPECT_EQ(0U, registry.getUser().ByteSizeLong());
    EXPECT_EQ(&Registry::instance(), &Registry::instance());
}
