// What the schema's messages put on the wire: presence through the _enum
// oneofs, plain fields that vanish at zero, multi-member oneofs, the numbering
// departures, and fields this client does not know.
//
// Expected bytes follow the protocol-buffer wire format as published in the
// encoding guide (protobuf.dev/programming-guides/encoding): tag = number << 3
// | wire type as a varint, sint32 zigzag-encoded, fixed32 four bytes little
// endian, strings, bytes, records and packed lists length-delimited.
#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "dictionary3.pb.h"
#include "document3.pb.h"
#include "documentkeys3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "message3.pb.h"
#include "openfolderkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "user3.pb.h"
#include "usergroupuser3.pb.h"
#include "verifymultifactorauthenticationauthcodereply3.pb.h"

#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using namespace vuka::data;

// Zigzag maps the lowest int32 to ffffffff, so this value takes the longest sint32 varint, five
// bytes: ff ff ff ff 0f. RootId, one above it, maps to fffffffd and starts with fd instead.
constexpr std::int32_t NullId = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t RootId = NullId + 1;

// Gives lowercase hex pairs parted by one space, the form in which the expected bytes are written,
// so both sides compare as text and a mismatch is readable.
std::string toHex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The bytes must be unsigned: as a signed char, c0 would be negative and byte >> 4 would index
    // before the digits.
    for (unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

// Reverses toHex. It steps three characters at a time, two digits and one space, so pairs must be
// parted by exactly one character. Empty text gives no bytes.
std::string fromHex(const std::string &text)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// T must be named by the caller, since it cannot be deduced from a lambda. Naming it also settles
// the type of m in the auto & lambdas. The result is held through the protobuf base class, so
// messages of different types fit in one table.
template <typename T>
std::unique_ptr<Message> build(const std::function<void(T &)> &fill)
{
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

struct WireCase
{
    const char *what;
    // Message is protobuf's base class here: the using-declaration hides the schema's record of
    // the same name, which therefore has to be written vuka::data::Message.
    std::unique_ptr<Message> message;
    const char *bytes;
};

// Each message serializes to exactly its bytes, and the bytes parse back into
// an equal message: same fields present, same values, same oneof cases.
TEST(SchemaWireTest, MessagesSerializeToTheirBytesAndBack)
{
    // To read a row, undo the varint tag: c0 3e is 0x40 + (0x3e << 7) = 8000, which is number 1000
    // with wire type 0, and user_id 7 zigzags to 0e. In the same way c5 43 is 8645, number 1080
    // with wire type 5, followed by four bytes with the lowest first.
    WireCase cases[] = {
        {"user_id 7", build<User>([](User &m) { m.set_user_id(7); }), "c0 3e 0e"},
        {"user_id 0 is present", build<User>([](User &m) { m.set_user_id(0); }), "c0 3e 00"},
        {"nothing set", build<User>([](User &) {}), ""},
        {"null identifier", build<User>([](User &m) { m.set_user_id(NullId); }), "c0 3e ff ff ff ff 0f"},
        {"document_id 0", build<Document>([](Document &m) { m.set_document_id(0); }), "c0 3e 00"},
        {"bit word 1", build<User>([](User &m) { m.set_user_properties(1); }), "c5 43 01 00 00 00"},
        {"bit word bit 31", build<User>([](User &m) { m.set_user_properties(0x80000000u); }),
         "c5 43 00 00 00 80"},
        {"dictionary word", build<Dictionary>([](Dictionary &m) { m.set_dictionary_word("abc"); }),
         "92 3f 03 61 62 63"},
        {"root parent", build<vuka::data::Message>([](auto &m) { m.set_message_parent_id(RootId); }),
         "b0 40 fd ff ff ff 0f"},
        {"parent relation", build<vuka::data::Message>([](auto &m) {
             // An enum is a plain varint without zigzag, so 04 stands for the value 4, not 2.
             m.set_message_parent_relation(Message_rfield_PARENT_RELATION_REPLY_ALL);
         }),
         "80 41 04"},
        {"recipient true", build<vuka::data::Message>([](auto &m) { m.set_message_user_is_recipient(true); }),
         "a0 47 01"},
        {"recipient false is present",
         build<vuka::data::Message>([](auto &m) { m.set_message_user_is_recipient(false); }), "a0 47 00"},
        {"recipient 1135 between sender and flag", build<vuka::data::Message>([](auto &m) {
             // The fields are set in falling order of number, yet the bytes come out rising: 1130,
             // 1135, 1140. The expected text relies on the serializer writing by number.
             m.set_message_user_is_recipient(true);
             // Calling the mutable accessor is enough to make a sub-record present; with nothing
             // in it, it is a tag and length 0.
             m.mutable_message_recipient();
             m.mutable_message_sender();
         }),
         "d2 46 00 fa 46 00 a0 47 01"},
        {"empty sub-record is present", build<Document>([](Document &m) { m.mutable_sys_period(); }),
         "82 46 00"},
        {"empty member user", build<UserGroupUser>([](UserGroupUser &m) { m.mutable_user(); }), "92 3f 00"},
        {"return_code 0 absent", build<DeleteDocumentReply>([](auto &m) { m.set_return_code(0); }), ""},
        {"return_code 1", build<DeleteDocumentReply>([](auto &m) { m.set_return_code(1); }), "90 3f 02"},
        {"new identifier 0 present, return_code 0 absent", build<InsertDocumentReply>([](auto &m) {
             // Both values are zero, but only document_id sits in a oneof and is written. The 1010
             // in the bytes is its number here, while DeleteDocumentReply uses 1010 for
             // return_code.
             m.set_document_id(0);
             m.set_return_code(0);
         }),
         "90 3f 00"},
        {"reply record at 1030",
         build<InsertMessageUserReply>([](auto &m) { m.mutable_message_user_message(); }), "b2 40 00"},
        {"folder oneof keeps the last", build<SelectFolderRequest>([](auto &m) {
             // Setting the parent clears folder_id, so only number 1020 with 12, zigzagged to 18
             // hex, is left.
             m.set_folder_id(5);
             m.set_folder_parent_id(12);
         }),
         "e0 3f 18"},
        {"user oneof keeps the last", build<SelectUserRequest>([](auto &m) {
             m.set_user_id(7);
             m.set_user_group_id(3);
         }),
         "90 3f 06"},
        {"user group oneof, reverse order", build<SelectUserGroupRequest>([](auto &m) {
             // The member set last wins whatever its number: the group 7 remains, under 1000.
             m.set_user_group_user_id(3);
             m.set_user_group_group_id(7);
         }),
         "c0 3e 0e"},
        {"message folder from 1010",
         build<SelectMessageFolderRequest>([](auto &m) { m.set_message_folder_parent_id(12); }), "b0 40 18"},
        {"attachments of message 5",
         build<SelectMessageDocumentRequest>([](auto &m) { m.set_message_document_message_id(5); }),
         "c0 3e 0a"},
        {"optional empty name",
         build<SelectFolderKeyRequest>([](auto &m) { m.set_folder_key_folder_name(""); }), "82 41 00"},
        {"operator AND and false flag present", build<SelectDocumentRequest>([](auto &m) {
             // LOGICAL_AND is 0 and the flag is false, yet both are written because they have
             // presence. A reader can tell them from a request that left them out.
             m.set_logical_operator(SelectDocumentRequest::LOGICAL_AND);
             m.set_search_subfolders(false);
         }),
         "a0 42 00 f0 42 00"},
        {"packed exclusions", build<SelectDocumentRequest>([](auto &m) {
             // A packed list has one tag and one length for all its elements: two bytes, 02 for 1
             // and 04 for 2.
             m.add_exclude_document_id(1);
             m.add_exclude_document_id(2);
         }),
         "c2 43 02 02 04"},
        {"plain false flags absent", build<SelectGroupKeyRequest>([](auto &m) {
             // Unlike search_subfolders above, these flags have no presence, so false and never
             // set are the same on the wire.
             m.set_exclude_session_user_id(false);
             m.set_exclude_guest_user_id(false);
         }),
         ""},
        {"plain true flag", build<SelectGroupKeyRequest>([](auto &m) { m.set_exclude_root_user_id(true); }),
         "80 41 01"},
        {"keys under number 10", build<DocumentKeys>([](auto &m) { m.add_document_key(); }), "52 00"},
        {"folder keys under number 10", build<OpenFolderKeyRequest>([](auto &m) {
             // Records are never packed: each row repeats the tag 52, which is 10 << 3 | 2, with
             // its own length.
             m.add_folder_key();
             m.add_folder_key();
         }),
         "52 00 52 00"},
        {"size 0 absent", build<LogEventPrintDocumentRequest>([](auto &m) {
             m.mutable_document();
             m.set_size(0);
         }),
         "c2 3e 00"},
        {"size 3", build<LogEventPrintDocumentRequest>([](auto &m) {
             m.mutable_document();
             m.set_size(3);
         }),
         "c2 3e 00 90 3f 06"},
        {"verified false present", build<VerifyMultiFactorAuthenticationAuthcodeReply>([](auto &m) {
             // Presence lets the reader tell a code that was refused from a reply that says
             // nothing about it.
             m.set_multi_factor_authentication_authcode_verified(false);
         }),
         "c0 3e 00"},
        {"e-mail pair at 1235 and 1236", build<AuthenticateUserReply>([](auto &m) {
             // The length 1 is written as 01, so this field is a plain varint; a sint32 would give
             // 02.
             m.set_encrypted_user_email_address("x");
             m.set_encrypted_user_email_address_len(1);
         }),
         "9a 4d 01 78 a0 4d 01"},
        {"log-on pairs without presence", build<AuthenticateUserRequest>([](auto &m) {
             // Without presence an empty string vanishes too, whereas the optional folder name
             // above is written as length 0.
             m.set_encrypted_user_name("");
             m.set_encrypted_user_name_len(0);
         }),
         ""},
    };
    // The cases hold unique pointers and cannot be copied, so the loop must take them by
    // reference.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        ASSERT_TRUE(c.message->SerializeToString(&bytes));
        EXPECT_EQ(toHex(bytes), c.bytes);

        // New() makes an empty message of the same concrete type as the case, and the caller owns
        // it.
        std::unique_ptr<Message> parsed(c.message->New());
        ASSERT_TRUE(parsed->ParseFromString(bytes));
        // Equals, unlike Equivalent, counts a field set to its default as different from an unset
        // one, so lost presence fails here.
        EXPECT_TRUE(MessageDifferencer::Equals(*c.message, *parsed));
        EXPECT_EQ(parsed->SerializeAsString(), bytes);
    }
}

TEST(SchemaWireTest, UnsetFieldsReadAsTheirDefaults)
{
    Document document;
    // An empty body is a valid message with nothing set, so a successful parse does not show that
    // any field arrived.
    ASSERT_TRUE(document.ParseFromString(""));
    EXPECT_FALSE(document.has_document_id());
    EXPECT_EQ(document.document_id_enum_case(), Document::DOCUMENT_ID_ENUM_NOT_SET);
    EXPECT_EQ(document.document_id(), 0);
    // Comparing addresses shows that reading an unset sub-record returns the shared default
    // instance and creates nothing.
    EXPECT_EQ(&document.document_security_descriptor(), &SecurityDescriptor::default_instance());

    document.set_document_id(0);
    Document parsed;
    ASSERT_TRUE(parsed.ParseFromString(document.SerializeAsString()));
    // The value reads 0 before and after; only the oneof case tells a zero that was sent from no
    // identifier.
    EXPECT_EQ(parsed.document_id_enum_case(), Document::kDocumentId);

    // An empty reply body is a reply that did not take effect.
    DeleteDocumentReply reply;
    ASSERT_TRUE(reply.ParseFromString(""));
    EXPECT_EQ(reply.return_code(), 0);
    EXPECT_FALSE(reply.has_sql_diag_rec());
    // Reading through an absent record is allowed and gives its defaults, so sqlc 0 alone does not
    // prove a record came.
    EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);

    vuka::data::Message message;
    EXPECT_EQ(&message.message_sender(), &User::default_instance());
    message.mutable_message_sender()->set_user_id(4);
    message.clear_message_sender_enum();
    EXPECT_EQ(message.message_sender_enum_case(), vuka::data::Message::MESSAGE_SENDER_ENUM_NOT_SET);
}

TEST(SchemaWireTest, SettingAnotherOneofMemberLeavesOnlyTheLast)
{
    SelectDocumentRequest request;
    request.set_document_id(1);
    request.set_document_user_id(2);
    request.set_document_folder_id(3);
    EXPECT_EQ(request.id_enum_case(), SelectDocumentRequest::kDocumentFolderId);
    EXPECT_FALSE(request.has_document_id());
    EXPECT_FALSE(request.has_document_user_id());
    // Only the folder is written: number 1020 and 3 zigzagged to 06.
    EXPECT_EQ(toHex(request.SerializeAsString()), "e0 3f 06");

    request.clear_id_enum();
    EXPECT_EQ(request.id_enum_case(), SelectDocumentRequest::ID_ENUM_NOT_SET);
    EXPECT_EQ(request.SerializeAsString(), "");
}

TEST(SchemaWireTest, UnknownFieldsSurviveParseCopyAndSerialize)
{
    // user_id 7, then a field 5000 (varint 1) that this client does not know.
    const std::string received = fromHex("c0 3e 0e c0 b8 02 01");
    User user;
    ASSERT_TRUE(user.ParseFromString(received));
    EXPECT_EQ(user.user_id(), 7);
    // Field 5000 does not fail the parse; it is kept in the message's unknown field set.
    EXPECT_FALSE(user.GetReflection()->GetUnknownFields(user).empty());

    const User copy(user);
    // The bytes can match exactly because the known field comes first in the input, as it does
    // when the message is written again.
    EXPECT_EQ(copy.SerializeAsString(), received);

    vuka::data::Message message;
    message.mutable_message_sender()->CopyFrom(user);
    vuka::data::Message reparsed;
    ASSERT_TRUE(reparsed.ParseFromString(message.SerializeAsString()));
    // The unknown field also survives inside a sub-record, through CopyFrom and a second trip over
    // the wire.
    EXPECT_EQ(reparsed.message_sender().SerializeAsString(), received);
}

TEST(SchemaWireTest, RowsUnderAnotherNumberAreUnknownNotRows)
{
    // A key list written under 1000 instead of 10.
    DocumentKeys keys;
    // c2 3e is number 1000 with wire type 2. The parse succeeds although no key is read, so a
    // wrong number shows up as an empty list, not as an error.
    ASSERT_TRUE(keys.ParseFromString(fromHex("c2 3e 00")));
    EXPECT_EQ(keys.document_key_size(), 0);
    EXPECT_FALSE(keys.GetReflection()->GetUnknownFields(keys).empty());

    // The author query keeps its rows under 1020, the addressee query under
    // 1010: rows of the one are never rows of the other.
    SelectMessageUserReply addresseeRows;
    addresseeRows.add_message()->set_message_id(9);
    SelectMessageReply asAuthorReply;
    ASSERT_TRUE(asAuthorReply.ParseFromString(addresseeRows.SerializeAsString()));
    EXPECT_EQ(asAuthorReply.message_size(), 0);

    SelectMessageReply authorRows;
    authorRows.add_message()->set_message_id(9);
    // Number 1020 holds a record of three bytes: message_id under 1000 with 9 zigzagged to 12 hex.
    EXPECT_EQ(toHex(authorRows.SerializeAsString()), "e2 3f 03 c0 3e 12");
    SelectMessageUserReply asAddresseeReply;
    ASSERT_TRUE(asAddresseeReply.ParseFromString(authorRows.SerializeAsString()));
    EXPECT_EQ(asAddresseeReply.message_size(), 0);
}

TEST(SchemaWireTest, EnumValuesOutsideTheListAreKept)
{
    SelectDocumentRequest request;
    ASSERT_TRUE(request.ParseFromString(fromHex("a0 42 05")));
    // The parse keeps the raw 5, so code that branches on the operator can meet values with no
    // name and must check them itself.
    EXPECT_EQ(request.logical_operator(), 5);
    EXPECT_FALSE(SelectDocumentRequest_operator_IsValid(request.logical_operator()));
    EXPECT_EQ(toHex(request.SerializeAsString()), "a0 42 05");
}

TEST(SchemaWireTest, MalformedBodiesDoNotParse)
{
    // The bytes break off after a tag, announce five bytes where one follows, and hold ff, which
    // never occurs in UTF-8 and which a proto3 string field refuses.
    struct
    {
        const char *what;
        const char *bytes;
    } cases[] = {
        {"tag without value", "c0 3e"},
        {"length past the end", "92 3f 05 61"},
        {"text that is not UTF-8", "92 3f 01 ff"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary dictionary;
        EXPECT_FALSE(dictionary.ParseFromString(fromHex(c.bytes)));
    }
}

} // namespace
