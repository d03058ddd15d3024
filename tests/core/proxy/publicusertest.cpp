// What of a user record may be sent on for someone other than that user.
#include "core/proxy/publicuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds user records that mix public fields with private ones, then checks that PublicUser and
// WithPublicUsers let just the public part through. The first test compares one cut user with an
// expected record built field by field. The second runs whole messages and keys through
// expectUsersCut, which finds the user fields by reflection and applies PublicUser as the measure
// for each. The private texts are distinctive, so they can be searched for in the serialized
// bytes.
vuka::data::User wholeUser(int id)
{
    vuka::data::User user;
    user.set_user_id(id);
    user.set_user_group_id(7);
    user.set_user_name("hashed user name");
    user.set_user_last_name("Doe");
    user.set_user_first_name("Jane");
    user.set_user_middle_name("Q.");
    user.set_user_description("desk 4");
    user.set_user_email_address("jane@example.org");
    user.set_user_properties(3);
    user.set_user_creation_date("2026-01-02 03:04:05");
    user.mutable_user_security_descriptor()->set_password("encoded password");
    user.mutable_user_security_descriptor()->set_audits(5);
    user.set_user_security_descriptor_password_length(8);
    user.set_user_folder_id(11);
    user.set_user_message_folder_id(12);
    return user;
}

TEST(PublicUserTest, KeepsOnlyTheIdTheNamesAndTheMessageFolder)
{
    // A record without names shows that absent fields stay absent and are not sent as empty ones.
    vuka::data::User idOnly;
    idOnly.set_user_id(4);
    idOnly.set_user_email_address("al@example.org");
    idOnly.set_user_security_descriptor_password_length(12);

    struct Case
    {
        const char *name;
        vuka::data::User user;
    };
    const Case cases[] = {{"whole record", wholeUser(4)}, {"id and secrets only", idOnly}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const vuka::data::User shown = PublicUser(c.user);
        vuka::data::User expected;
        expected.set_user_id(c.user.user_id());
        // Presence is copied along with the value: setting an absent name to "" would add bytes
        // and break the comparison below.
        if (c.user.has_user_first_name())
            expected.set_user_first_name(c.user.user_first_name());
        if (c.user.has_user_middle_name())
            expected.set_user_middle_name(c.user.user_middle_name());
        if (c.user.has_user_last_name())
            expected.set_user_last_name(c.user.user_last_name());
        if (c.user.has_user_message_folder_id())
            expected.set_user_message_folder_id(c.user.user_message_folder_id());
        // Comparing the serialized bytes catches an extra field as well as a missing or wrong one.
        EXPECT_EQ(expected.SerializeAsString(), shown.SerializeAsString()) << shown.DebugString();
        const std::string bytes = shown.SerializeAsString();
        // Protobuf writes strings as raw bytes, so a leaked text would be found at any depth, such
        // as the password in the nested descriptor. The domain alone covers both email addresses.
        for (const char *secret : {"hashed user name", "encoded password", "@example.org"})
            EXPECT_EQ(std::string::npos, bytes.find(secret)) << secret;
    }
}

// Each user the record names is the public part of the record's user in the
// copy, an absent user stays absent, and every other field is the record's.
template <typename Record>
void expectUsersCut(const Record &record)
{
    const Record cut = WithPublicUsers(record);
    Record rest = record;
    Record restCut = cut;
    const google::protobuf::Reflection *reflection = Record::GetReflection();
    const google::protobuf::Descriptor *descriptor = Record::descriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = descriptor->field(i);
        // message_type() is null for a field that is not a message, so numbers and strings are
        // passed over here. A user field added to the record later is picked up without a change
        // to this test.
        if (field->message_type() != vuka::data::User::descriptor())
            continue;
        SCOPED_TRACE(field->name());
        ASSERT_EQ(reflection->HasField(record, field), reflection->HasField(cut, field));
        // For an absent field GetMessage returns the default instance, so the reference is valid
        // before the presence check below.
        const auto &user = static_cast<const vuka::data::User &>(reflection->GetMessage(record, field));
        if (reflection->HasField(record, field)) {
            EXPECT_EQ(PublicUser(user).SerializeAsString(),
                      reflection->GetMessage(cut, field).SerializeAsString());
        }
        // With the users taken out of both copies, what remains must be identical, which shows
        // that nothing but the users was cut.
        reflection->ClearField(&rest, field);
        reflection->ClearField(&restCut, field);
    }
    EXPECT_EQ(rest.SerializeAsString(), restCut.SerializeAsString());
}

TEST(PublicUserTest, ASentRecordCarriesOnlyThePublicPartOfItsUsers)
{
    vuka::data::Message message;
    message.set_message_id(90);
    message.set_message_subject("Hello");
    vuka::data::DocumentKey documentKey;
    documentKey.set_document_key_description("desk copy");
    documentKey.mutable_document_key_security_descriptor()->set_permissions(9);
    vuka::data::FolderKey folderKey;
    folderKey.set_folder_key_description("desk copy");
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(9);

    // The run without users has to come first, because the records are shared by both runs and the
    // users are not removed again. The two users of a record have different ids, so swapping them
    // would show.
    for (const bool withUsers : {false, true}) {
        SCOPED_TRACE(withUsers ? "with its users" : "without users");
        if (withUsers) {
            *message.mutable_message_sender() = wholeUser(4);
            *message.mutable_message_recipient() = wholeUser(5);
            *documentKey.mutable_document_key_user() = wholeUser(4);
            *documentKey.mutable_document_key_owner() = wholeUser(5);
            *folderKey.mutable_folder_key_user() = wholeUser(4);
            *folderKey.mutable_folder_key_owner() = wholeUser(5);
        }
        expectUsersCut(message);
        expectUsersCut(documentKey);
        expectUsersCut(folderKey);
    }
}

} // namespace
