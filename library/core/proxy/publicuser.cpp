/*
 * Reduces user records to a fixed list of fields, alone or inside a record that names users. The
 * public overloads share one template, which goes through the record's own fields by reflection
 * and replaces the singular users present on a copy, leaving the caller's record unchanged.
 */
#include "core/proxy/publicuser.h"

vuka::data::User PublicUser(const vuka::data::User &user)
{
    // Starting from an empty record means a field added to User later stays out until it is listed
    // here.
    vuka::data::User shown;
    if (user.has_user_id())
        shown.set_user_id(user.user_id());
    if (user.has_user_first_name())
        shown.set_user_first_name(user.user_first_name());
    if (user.has_user_middle_name())
        shown.set_user_middle_name(user.user_middle_name());
    if (user.has_user_last_name())
        shown.set_user_last_name(user.user_last_name());
    if (user.has_user_message_folder_id())
        shown.set_user_message_folder_id(user.user_message_folder_id());
    return shown;
}

namespace {

// Cuts every user the record names down to its public part.
template <typename Record>
Record withPublicUsers(const Record &record)
{
    Record leaving = record;
    const google::protobuf::Reflection *reflection = leaving.GetReflection();
    const google::protobuf::Descriptor *descriptor = leaving.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = descriptor->field(i);
        // HasField() must not be asked about a repeated field, so that test comes first;
        // message_type() is null for a field that is no message.
        if (field->is_repeated() || field->message_type() != vuka::data::User::descriptor() ||
            !reflection->HasField(leaving, field))
            continue;
        auto *user = static_cast<vuka::data::User *>(reflection->MutableMessage(&leaving, field));
        *user = PublicUser(*user);
    }
    return leaving;
}

} // namespace

vuka::data::Message WithPublicUsers(const vuka::data::Message &message)
{
    return withPublicUsers(message);
}

vuka::data::DocumentKey WithPublicUsers(const vuka::data::DocumentKey &key)
{
    return withPublicUsers(key);
}

vuka::data::FolderKey WithPublicUsers(const vuka::data::FolderKey &key)
{
    return withPublicUsers(key);
}
