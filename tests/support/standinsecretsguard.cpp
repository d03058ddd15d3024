/*
 * Finds user secrets in a serialized request by parsing it and walking the resulting protobuf
 * message tree. The operation number picks a message type from one table, and operation and minor
 * together pick a bit mask of tolerated secrets from another. The walk recurses through the set
 * sub-messages, and at each one compares the secrets its own fields hold with the mask that
 * applies there. The mask drops to nothing in a user record that is not the logged-on user's. What
 * remains comes back as readable paths. Apart from the two constant tables nothing is kept between
 * calls.
 */
#include "support/standinsecretsguard.h"

#include <map>
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "authenticateuserrequest3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "resetpasswordrequest3.pb.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "resetusernamerequest3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/standinaccount.h"
#include "support/standinoperations.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "updateusergrouprequest3.pb.h"
#include "updateuserrequest3.pb.h"
#include "user3.pb.h"
#include "verifydisablemultifactorauthenticationrequest3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"
#include "verifypasswordresetrequest3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"
#include "verifyusernameresetrequest3.pb.h"

namespace vd = vuka::data;
namespace pb = google::protobuf;

namespace {

using Ops = StandInOperations;
using Account = StandInAccount;

// Each kind is one bit, so an exchange's exemptions combine in a single unsigned and are tested
// with a bitwise and: HashedUserName | Password is 3, which lets bits 1 and 2 through and still
// stops EmailAddress, bit 4. A new kind needs a bit of its own and a case in describe().
enum Secret : unsigned
{
    HashedUserName = 1u << 0,
    Password = 1u << 1,       // the password hash, or the encoded password made of it
    EmailAddress = 1u << 2,   // another user's address
    PasswordLength = 1u << 3, // the length of another user's password
};

const char *describe(Secret secret)
{
    // The switch has no default, so compilers that warn about unhandled enumerators can point out
    // a kind that has no text yet.
    switch (secret) {
    case HashedUserName:
        return "a hashed user name";
    case Password:
        return "a password hash or encoded password";
    case EmailAddress:
        return "another user's e-mail address";
    case PasswordLength:
        return "the length of another user's password";
    }
    // Reached only for a value that is no single enumerator, such as two kinds combined. The
    // entries made by heldBy() carry exactly one kind each.
    return "";
}

// The exchanges that need a secret, which ones and why, by operation and
// minor. In a user record the exemption covers the logged-on user's own
// record only; every other exchange, and every other user's record,
// carries none.
struct Allowed
{
    std::int32_t majorOpcode;
    std::int32_t minorOpcode;
    unsigned secrets;
    const char *reason;
};
// The minor opcode that every row below uses. A request of a listed operation with another minor,
// say 2, matches no row and so may carry no secret at all.
constexpr std::int32_t Default = 1;
// A row's mask is the complete exemption for its operation and minor, because the lookup stops at
// the first match. A second row for the same pair would have no effect, so further secrets belong
// in the existing row's mask. The reasons are for the reader of the table; the lookup does not use
// them.
constexpr Allowed AllowedSecrets[] = {
    {Account::AuthenticateUser, Default, HashedUserName | Password,
     "the log-on proves who the user is with both, encrypted for the server alone"},
    {Account::ResetPassword, Default, Password,
     "the forgotten-password exchange hands over the new password"},
    {Account::ResetUserName, Default, HashedUserName,
     "the forgotten-user-name exchange hands over the new name"},
    {Ops::UpdateUser, Default, Password, "the new-password page stores the new encoded password"},
    {Ops::VerifyEnableMultiFactorAuthentication, Default, HashedUserName | Password,
     "turning multi-factor authentication on sends a copy of the logged-on user's record"},
    {Ops::VerifyDisableMultiFactorAuthentication, Default, HashedUserName | Password,
     "turning multi-factor authentication off sends a copy of the logged-on user's record"},
    {Ops::VerifyUserEmailAddressReset, Default, HashedUserName | Password,
     "the e-mail address change asks for its code with a copy of the logged-on user's record"},
};

// An exchange without a row gets 0, so the default is to report every secret found. Forgetting a
// row shows up as a failure, not as a secret that slips by.
unsigned allowedFor(std::int32_t majorOpcode, std::int32_t minorOpcode)
{
    for (const Allowed &allowed : AllowedSecrets)
        if (allowed.majorOpcode == majorOpcode && allowed.minorOpcode == minorOpcode)
            return allowed.secrets;
    return 0;
}

// The request message of every operation that carries a body.
const std::map<std::int32_t, const pb::Message *> &requestMessages()
{
    // Built on the first call and kept for the rest of the program. The raw pointers need no
    // owner, since the generated default instances are static objects. They serve only as
    // prototypes from which secretsIn() makes an empty message. An operation left out of this map
    // is not checked at all, so a new operation with a body needs its line here as well as its
    // include.
    static const std::map<std::int32_t, const pb::Message *> messages = {
        {Account::AuthenticateUser, &vd::AuthenticateUserRequest::default_instance()},
        {Account::ResetPassword, &vd::ResetPasswordRequest::default_instance()},
        {Account::ResetUserName, &vd::ResetUserNameRequest::default_instance()},
        {Account::VerifyPasswordReset, &vd::VerifyPasswordResetRequest::default_instance()},
        {Account::VerifyUserNameReset, &vd::VerifyUserNameResetRequest::default_instance()},
        {Ops::DeleteDocumentKey, &vd::DeleteDocumentKeyRequest::default_instance()},
        {Ops::DeleteDocument, &vd::DeleteDocumentRequest::default_instance()},
        {Ops::DeleteDocumentWebpage, &vd::DeleteDocumentWebpageRequest::default_instance()},
        {Ops::DeleteFolderKey, &vd::DeleteFolderKeyRequest::default_instance()},
        {Ops::DeleteFolder, &vd::DeleteFolderRequest::default_instance()},
        {Ops::DeleteMessageDocument, &vd::DeleteMessageDocumentRequest::default_instance()},
        {Ops::DeleteMessageFolder, &vd::DeleteMessageFolderRequest::default_instance()},
        {Ops::DeleteMessage, &vd::DeleteMessageRequest::default_instance()},
        {Ops::DeleteMessageUser, &vd::DeleteMessageUserRequest::default_instance()},
        {Ops::DeleteUserGroup, &vd::DeleteUserGroupRequest::default_instance()},
        {Ops::DeleteUserGroupUser, &vd::DeleteUserGroupUserRequest::default_instance()},
        {Ops::InsertDictionary, &vd::InsertDictionaryRequest::default_instance()},
        {Ops::InsertDocumentKey, &vd::InsertDocumentKeyRequest::default_instance()},
        {Ops::InsertDocument, &vd::InsertDocumentRequest::default_instance()},
        {Ops::InsertDocumentWebpage, &vd::InsertDocumentWebpageRequest::default_instance()},
        {Ops::InsertFolderKey, &vd::InsertFolderKeyRequest::default_instance()},
        {Ops::InsertFolder, &vd::InsertFolderRequest::default_instance()},
        {Ops::InsertMessageDocument, &vd::InsertMessageDocumentRequest::default_instance()},
        {Ops::InsertMessageFolder, &vd::InsertMessageFolderRequest::default_instance()},
        {Ops::InsertMessage, &vd::InsertMessageRequest::default_instance()},
        {Ops::InsertMessageUser, &vd::InsertMessageUserRequest::default_instance()},
        {Ops::InsertUserGroup, &vd::InsertUserGroupRequest::default_instance()},
        {Ops::InsertUserGroupUser, &vd::InsertUserGroupUserRequest::default_instance()},
        {Ops::ResetUserEmailAddress, &vd::ResetUserEmailAddressRequest::default_instance()},
        {Ops::SelectDictionary, &vd::SelectDictionaryRequest::default_instance()},
        {Ops::SelectDocumentKey, &vd::SelectDocumentKeyRequest::default_instance()},
        {Ops::SelectDocument, &vd::SelectDocumentRequest::default_instance()},
        {Ops::SelectDocumentWebpage, &vd::SelectDocumentWebpageRequest::default_instance()},
        {Ops::SelectFolderKey, &vd::SelectFolderKeyRequest::default_instance()},
        {Ops::SelectFolder, &vd::SelectFolderRequest::default_instance()},
        {Ops::SelectGroupKey, &vd::SelectGroupKeyRequest::default_instance()},
        {Ops::SelectMessageDocument, &vd::SelectMessageDocumentRequest::default_instance()},
        {Ops::SelectMessageFolder, &vd::SelectMessageFolderRequest::default_instance()},
        {Ops::SelectMessage, &vd::SelectMessageRequest::default_instance()},
        {Ops::SelectMessageUser, &vd::SelectMessageUserRequest::default_instance()},
        {Ops::SelectUserGroup, &vd::SelectUserGroupRequest::default_instance()},
        {Ops::SelectUserGroupUser, &vd::SelectUserGroupUserRequest::default_instance()},
        {Ops::SelectUser, &vd::SelectUserRequest::default_instance()},
        {Ops::UpdateDocumentKey, &vd::UpdateDocumentKeyRequest::default_instance()},
        {Ops::UpdateDocument, &vd::UpdateDocumentRequest::default_instance()},
        {Ops::UpdateDocumentWebpage, &vd::UpdateDocumentWebpageRequest::default_instance()},
        {Ops::UpdateFolderKey, &vd::UpdateFolderKeyRequest::default_instance()},
        {Ops::UpdateFolder, &vd::UpdateFolderRequest::default_instance()},
        {Ops::UpdateMessageFolder, &vd::UpdateMessageFolderRequest::default_instance()},
        {Ops::UpdateMessage, &vd::UpdateMessageRequest::default_instance()},
        {Ops::UpdateMessageUser, &vd::UpdateMessageUserRequest::default_instance()},
        {Ops::UpdateUserGroup, &vd::UpdateUserGroupRequest::default_instance()},
        {Ops::UpdateUser, &vd::UpdateUserRequest::default_instance()},
        {Ops::VerifyDisableMultiFactorAuthentication,
         &vd::VerifyDisableMultiFactorAuthenticationRequest::default_instance()},
        {Ops::VerifyEnableMultiFactorAuthentication,
         &vd::VerifyEnableMultiFactorAuthenticationRequest::default_instance()},
        {Ops::VerifyMultiFactorAuthenticationAuthcode,
         &vd::VerifyMultiFactorAuthenticationAuthcodeRequest::default_instance()},
        {Ops::VerifyUserEmailAddressReset, &vd::VerifyUserEmailAddressResetRequest::default_instance()},
    };
    return messages;
}

// One secret found in one message. The field name is relative to that message and points at a
// string literal, so nothing has to be freed; walk() puts the path in front of it.
struct Held
{
    Secret secret;
    const char *field;
};

// A message of that type, parsed by the generated factory, is of its class.
template <typename Record>
const Record *as(const pb::Message &message)
{
    // Descriptors of generated types exist once each, so comparing pointers identifies the type
    // and makes the static cast valid. The null result for any other type lets heldBy() try one
    // type after another.
    return message.GetDescriptor() == Record::descriptor() ? static_cast<const Record *>(&message) : nullptr;
}

// The logged-on user's own record; with nobody logged on, no record is.
bool isOwn(const vd::User &user, std::int32_t sessionUserId)
{
    // Both presence checks matter: an unset user id reads as 0, and so does a session with nobody
    // logged on, which would otherwise make the two look equal. With session user 7, a record with
    // id 7 is own, while one with id 8 or without an id counts as another user's.
    return sessionUserId != 0 && user.has_user_id() && user.user_id() == sessionUserId;
}

// What the exchange lets through in this message: the exchange's secrets in
// the logged-on user's own record and in the log-on's and resets' encrypted
// fields, nothing in another user's record.
unsigned allowedIn(const pb::Message &message, unsigned allowed, std::int32_t sessionUserId)
{
    // Messages that are no user record keep the exchange's mask unchanged. For a log-on mask of 3,
    // the request itself gets 3, but a user record of someone else inside it gets 0.
    const auto *user = as<vd::User>(message);
    return user == nullptr || isOwn(*user, sessionUserId) ? allowed : 0;
}

// The secrets a message holds in its own fields: a user record's hashed name
// and password (and another user's address and password length), and the
// encrypted name and password of the log-on and the resets.
std::vector<Held> heldBy(const pb::Message &message, std::int32_t sessionUserId)
{
    std::vector<Held> held;
    // A message has exactly one type, so at most one branch of this chain applies. Types not named
    // here hold no secret themselves, though their sub-messages may; walk() gets to those
    // separately.
    if (const auto *user = as<vd::User>(message)) {
        // An empty value counts as no secret, so a record whose hashed name was blanked before
        // sending passes.
        if (!user->user_name().empty())
            held.push_back({HashedUserName, "user_name"});
        // Reading through an unset security descriptor yields its default instance, whose password
        // is empty, so no presence check is needed first.
        if (!user->user_security_descriptor().password().empty())
            held.push_back({Password, "user_security_descriptor.password"});
        const bool own = isOwn(*user, sessionUserId);
        // The user's own address and password length are not listed in the first place, which is
        // why no row of the exemption table mentions these two kinds.
        if (!own && !user->user_email_address().empty())
            held.push_back({EmailAddress, "user_email_address"});
        // Presence is tested here instead of the value, so a length that was explicitly set to 0
        // in another user's record is reported too.
        if (!own && user->has_user_security_descriptor_password_length())
            held.push_back({PasswordLength, "user_security_descriptor_password_length"});
    } else if (const auto *logOn = as<vd::AuthenticateUserRequest>(message)) {
        if (!logOn->encrypted_user_name().empty())
            held.push_back({HashedUserName, "encrypted_user_name"});
        if (!logOn->encrypted_user_password().empty())
            held.push_back({Password, "encrypted_user_password"});
    } else if (const auto *reset = as<vd::ResetPasswordRequest>(message)) {
        if (!reset->encrypted_user_password().empty())
            held.push_back({Password, "encrypted_user_password"});
    } else if (const auto *renamed = as<vd::ResetUserNameRequest>(message)) {
        if (!renamed->encrypted_user_name().empty())
            held.push_back({HashedUserName, "encrypted_user_name"});
    }
    return held;
}

std::string joined(const std::string &path, const std::string &field)
{
    // The request itself has an empty path, so its fields get no leading dot: "" and "message"
    // give "message", and "message" and "user_name" give "message.user_name".
    return path.empty() ? field : path + "." + field;
}

// Walks every set field, into every sub-message, and lists each secret
// outside `allowed` by its path from the request.
void walk(const pb::Message &message, const std::string &path, unsigned allowed, std::int32_t sessionUserId,
          std::vector<std::string> &found)
{
    // Worked out anew for each message and used only for that message's own fields. The recursion
    // below passes on the unreduced mask, so a record of the logged-on user nested below another
    // user's record still gets its exemption.
    const unsigned here = allowedIn(message, allowed, sessionUserId);
    for (const Held &held : heldBy(message, sessionUserId))
        if ((here & held.secret) == 0)
            found.push_back(joined(path, held.field) + " (" + describe(held.secret) + ")");
    const pb::Reflection *reflection = message.GetReflection();
    std::vector<const pb::FieldDescriptor *> fields;
    // Lists only fields that are set, in field number order. Unset sub-messages are therefore
    // never entered, which ends the recursion even for types that contain each other, and the
    // findings of the same body come out in the same order each time.
    reflection->ListFields(message, &fields);
    for (const pb::FieldDescriptor *field : fields) {
        // Strings and numbers have nothing to descend into, and those that are secrets were
        // already picked out by heldBy() for this message.
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        const std::string at = joined(path, field->name());
        if (!field->is_repeated()) {
            walk(reflection->GetMessage(message, field), at, allowed, sessionUserId, found);
            continue;
        }
        // Elements are told apart by a zero-based index in the path, so the second entry of a list
        // reads as the field's name followed by [1].
        for (int i = 0; i < reflection->FieldSize(message, field); ++i)
            walk(reflection->GetRepeatedMessage(message, field, i), at + "[" + std::to_string(i) + "]",
                 allowed, sessionUserId, found);
    }
}

} // namespace

std::vector<std::string> StandInSecretsGuard::secretsIn(std::int32_t majorOpcode, std::int32_t minorOpcode,
                                                        std::int32_t sessionUserId, const std::string &body)
{
    // Stays empty on each early return, so an empty result means either that nothing forbidden was
    // found or that the body could not be examined.
    std::vector<std::string> found;
    const auto known = requestMessages().find(majorOpcode);
    if (known == requestMessages().end())
        return found;
    // New() makes an empty, mutable message of the prototype's own generated class, which the
    // caller must own. The shared default instance stays untouched.
    const std::unique_ptr<pb::Message> request(known->second->New());
    // A failed parse may leave some fields filled in; they are dropped with the message and not
    // searched.
    if (!request->ParseFromString(body))
        return found;
    std::vector<std::string> paths;
    // The mask is looked up once, for the outer request, because the exemption belongs to the
    // exchange and not to the nested messages.
    walk(*request, std::string(), allowedFor(majorOpcode, minorOpcode), sessionUserId, paths);
    // The prefix is the same for every finding of one request, so the walk works with bare paths
    // and the operation is put in front afterwards.
    const std::string operation = std::to_string(majorOpcode) + " " + request->GetDescriptor()->name() + ": ";
    for (const std::string &path : paths)
        found.push_back(operation + path);
    return found;
}
