// The user reader and writer.
#include "core/proxy/userreader.h"
#include "core/proxy/userwriter.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Both name forms depend on whether a field is present, not on whether it holds text. A middle
// name set to empty still brings its separating blank, so Ann and Lee end up two blanks apart,
// while an absent one adds nothing.
TEST(UserReaderTest, DisplayNamesFollowPresence)
{
    struct Case
    {
        const char *name;
        const char *first;
        const char *middle; // nullptr: absent
        const char *last;
        const char *display;
        const char *alphabetical;
    };
    const Case cases[] = {
        {"three names", "Ann", "B.", "Lee", "Ann B. Lee", "Lee, Ann B."},
        {"no middle name", "Ann", nullptr, "Lee", "Ann Lee", "Lee, Ann"},
        {"empty middle name", "Ann", "", "Lee", "Ann  Lee", "Lee, Ann "},
        {"empty first and last", "", nullptr, "", " ", ", "},
        {"no last name", "Ann", "B.", nullptr, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::User user;
        user.set_user_first_name(c.first);
        if (c.middle)
            user.set_user_middle_name(c.middle);
        // A last name that is never set empties both forms even when the other names are there, so
        // a null entry must skip the setter: calling it would mark the field present.
        if (c.last)
            user.set_user_last_name(c.last);
        EXPECT_EQ(UserReader(user).displayName(), c.display);
        EXPECT_EQ(UserReader(user).displayNameAlphabetical(), c.alphabetical);
    }
}

TEST(UserReaderTest, ValidityDatesAndProperties)
{
    vuka::data::User user;
    EXPECT_FALSE(UserReader(user).property(UserProxy::PropertyMultiFactorAuthentication));
    EXPECT_EQ(UserReader(user).creationDate(), "");
    user.set_user_id(1);
    user.set_user_group_id(2);
    user.set_user_first_name("Ann");
    user.set_user_last_name("Lee");
    EXPECT_TRUE(UserReader(user).isValid());
    // Each check breaks one requirement of a valid record. The first name is put back before the
    // identifier is broken, so the second failure cannot come from the name.
    user.set_user_first_name("");
    EXPECT_FALSE(UserReader(user).isValid());
    user.set_user_first_name("Ann");
    user.set_user_id(INT_MIN);
    EXPECT_FALSE(UserReader(user).isValid());

    user.set_user_creation_date("2024-03-05 14:30:00");
    EXPECT_EQ(UserReader(user).creationDate(), "20240305T143000Z");
    EXPECT_EQ(UserReader(user).creationDateDisplay(), "2024-03-05 14:30:00");
}

TEST(UserWriterTest, RefusedArgumentsLeaveTheRecord)
{
    vuka::data::User user;
    user.set_user_id(5);
    user.set_user_last_name("Lee");
    UserWriter writer(user);
    // INT_MIN is the null identifier and counts as no value, as does empty text for these names.
    // Fields that were unset must stay unset, not become present with an empty value.
    writer.setId(INT_MIN);
    writer.setGroupId(INT_MIN);
    writer.setLastName("");
    writer.setFirstName("");
    writer.setName("");
    writer.setEmailAddress("");
    EXPECT_EQ(user.user_id(), 5);
    EXPECT_FALSE(user.has_user_group_id());
    EXPECT_EQ(user.user_last_name(), "Lee");
    EXPECT_FALSE(user.has_user_first_name());
    EXPECT_FALSE(user.has_user_name());
    EXPECT_FALSE(user.has_user_email_address());

    writer.setMiddleName("");
    writer.setDescription("");
    EXPECT_TRUE(user.has_user_middle_name());
    EXPECT_TRUE(user.has_user_description());

    writer.setProperty(UserProxy::PropertyDocumentSharedNotifications, true);
    EXPECT_TRUE(user.has_user_properties());
    EXPECT_EQ(user.user_properties(), 2u);
    writer.setProperty(UserProxy::PropertyMessageReceivedNotifications, true);
    writer.setProperty(UserProxy::PropertyDocumentSharedNotifications, false);
    // The first flag put 2 in the field and the second adds 4, making 6; clearing the first leaves
    // 4, so changing one flag keeps the other.
    EXPECT_EQ(user.user_properties(), 4u);
    EXPECT_TRUE(UserReader(user).property(UserProxy::PropertyMessageReceivedNotifications));
}

} // namespace
