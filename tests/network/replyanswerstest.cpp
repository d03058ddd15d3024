// A select's reply is the one its request asks for only when every record
// it lists is a whole stored record of the kind asked for, and the record
// the request names. A record of another kind whose fields happen to parse
// (proto3 kinds share field numbers) is not.
#include "network/replyanswers.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "network/codes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "usergroup3.pb.h"

namespace vd = vuka::data;
using commandreply::Misfit;
using common::Opcode;

namespace {

// These three ids tie the records to the requests. The read requests below name 42, the records
// belong to user 7, and documents lie in folder 12 unless told otherwise. A case expecting
// Misfit::Record departs from such a value, often by one, so changing a constant here moves both
// sides together.
constexpr int Sought = 42;
constexpr int Owner = 7;
constexpr int Folder = 12;

// Fills a user with the given id and fixed values for the rest. It serves as a listed record in
// its own right and as the sender, user and owner nested in messages and keys.
vd::User user(int id)
{
    vd::User u;
    u.set_user_id(id);
    u.set_user_group_id(3);
    u.set_user_name("jdoe");
    u.set_user_last_name("Doe");
    u.set_user_first_name("Jane");
    u.set_user_middle_name("");
    u.set_user_description("");
    u.set_user_email_address("jane@example.org");
    u.set_user_properties(0);
    u.set_user_creation_date("2024-03-01 10:00:00");
    // Only the permissions are set here, where descriptor() fills six fields. Messages and keys
    // expected to give Misfit::None carry such a user inside them, so a nested user with this
    // sparse descriptor has to pass.
    u.mutable_user_security_descriptor()->set_permissions(1);
    u.set_user_folder_id(100);
    u.set_user_message_folder_id(200);
    return u;
}

// The descriptor shared by documents, folders, messages, message folders and both kinds of key, so
// that records of different kinds do not differ in this part.
vd::SecurityDescriptor descriptor()
{
    vd::SecurityDescriptor d;
    d.set_active(0xFFFFF);
    d.set_permissions(4095);
    d.set_active_region("America/New_York");
    d.set_active_from("00:00:00");
    d.set_active_to("00:00:00");
    d.set_expiration_date("9999-12-31 00:00:00");
    return d;
}

// The folder is a parameter so that a case can place the document elsewhere: document(42, 13) has
// the sought id but lies outside folder 12, which matters to a folder listing and not to a read by
// id.
vd::Document document(int id, int folder = Folder)
{
    vd::Document d;
    d.set_document_id(id);
    d.set_document_user_id(Owner);
    d.set_document_folder_id(folder);
    d.set_document_name("Plan");
    d.set_document_description("");
    d.set_document_properties(0);
    d.set_document_creation_date("2024-04-01 09:30:00");
    d.set_document_modification_date("2024-04-02 09:30:00");
    d.set_document_body("<p>Plan</p>");
    d.set_document_body_format(0);
    *d.mutable_document_security_descriptor() = descriptor();
    return d;
}

// A folder with an owner, a name and a descriptor, much like a document's. Given the sought id, it
// differs from the document asked for by its kind and not by its number.
vd::Folder folder(int id)
{
    vd::Folder f;
    f.set_folder_id(id);
    f.set_folder_user_id(Owner);
    f.set_folder_parent_id(Folder);
    f.set_folder_name("Notes");
    f.set_folder_description("Kept notes");
    f.set_folder_properties(0);
    f.set_folder_creation_date("2024-03-02 09:00:00");
    *f.mutable_folder_security_descriptor() = descriptor();
    return f;
}

// A message owned by user 7 and filed in folder 200. The sender is built from the same Owner as
// the user id, so the two agree until a case clears or changes one of them.
vd::Message message(int id)
{
    vd::Message m;
    m.set_message_id(id);
    m.set_message_user_id(Owner);
    m.set_message_folder_id(200);
    m.set_message_subject("Budget");
    m.set_message_properties(0);
    m.set_message_creation_date("2024-07-01 10:00:00");
    m.set_message_modification_date("2024-07-01 10:00:00");
    m.set_message_body("<p>Budget</p>");
    *m.mutable_message_security_descriptor() = descriptor();
    *m.mutable_message_sender() = user(Owner);
    return m;
}

// Carries the id it is given, owner 7 and parent folder 200, the same numbers message() uses, so a
// message folder passed off as a message cannot be told apart by its ids.
vd::MessageFolder messageFolder(int id)
{
    vd::MessageFolder f;
    f.set_message_folder_id(id);
    f.set_message_folder_user_id(Owner);
    f.set_message_folder_parent_id(200);
    f.set_message_folder_name("Sent");
    f.set_message_folder_description("");
    f.set_message_folder_properties(0);
    f.set_message_folder_creation_date("2024-03-02 09:00:00");
    *f.mutable_message_folder_security_descriptor() = descriptor();
    return f;
}

// A group has no descriptor, and its id and its owner's id are separate fields: group(42) is group
// 42 belonging to user 7.
vd::UserGroup group(int id)
{
    vd::UserGroup g;
    g.set_user_group_group_id(id);
    g.set_user_group_user_id(Owner);
    g.set_user_group_name("Friends");
    g.set_user_group_description("");
    g.set_user_group_creation_date("2024-06-01 08:00:00");
    return g;
}

// The argument is the id of the document inside the key, not an id of the key itself. That nested
// id is what documentKeyRead() asks for. The key's user is 8 and its owner 7, so the two roles
// stay distinct.
vd::DocumentKey documentKey(int documentId)
{
    vd::DocumentKey k;
    *k.mutable_document_key_document() = document(documentId);
    *k.mutable_document_key_user() = user(8);
    *k.mutable_document_key_owner() = user(Owner);
    k.set_document_key_description("Key");
    k.set_document_key_properties(0);
    k.set_document_key_document_revision("9999-12-31 00:00:00");
    k.set_document_key_creation_date("2024-05-01 12:00:00");
    *k.mutable_document_key_security_descriptor() = descriptor();
    return k;
}

// Built like documentKey() around a nested folder, with the same user 8 and owner 7 but no
// document revision.
vd::FolderKey folderKey(int folderId)
{
    vd::FolderKey k;
    *k.mutable_folder_key_folder() = folder(folderId);
    *k.mutable_folder_key_user() = user(8);
    *k.mutable_folder_key_owner() = user(Owner);
    k.set_folder_key_description("Folder key");
    k.set_folder_key_properties(0);
    k.set_folder_key_creation_date("2024-05-01 12:00:00");
    *k.mutable_folder_key_security_descriptor() = descriptor();
    return k;
}

// Serializes a reply holding one record. Reply and Record are both deduced from the generated add
// method, so the caller picks the reply type by the method it passes. Handing over another reply's
// add method is how the cases below produce bytes of the wrong kind.
template <class Reply, class Record>
std::string listing(Record *(Reply::*add)(), const Record &record)
{
    Reply reply;
    *(reply.*add)() = record;
    return reply.SerializeAsString();
}

// Names a single document by id and no folder, so the document's id is what the reply is held to.
std::string documentRead()
{
    vd::SelectDocumentRequest request;
    request.set_document_id(Sought);
    return request.SerializeAsString();
}

// Asks for the documents of folder 12 without naming one. The flag decides whether a document from
// another folder may be listed: folder 13 is accepted with true and is Misfit::Record with false.
std::string folderListing(bool subfolders)
{
    vd::SelectDocumentRequest request;
    request.set_document_folder_id(Folder);
    request.set_search_subfolders(subfolders);
    return request.SerializeAsString();
}

std::string messageRead()
{
    vd::SelectMessageRequest request;
    request.set_message_id(Sought);
    return request.SerializeAsString();
}

std::string groupRead()
{
    vd::SelectUserGroupRequest request;
    request.set_user_group_group_id(Sought);
    return request.SerializeAsString();
}

// A key is sought by the id of its document, which the reply carries one level down, inside the
// key's nested document.
std::string documentKeyRead()
{
    vd::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(Sought);
    return request.SerializeAsString();
}

std::string folderKeyRead()
{
    vd::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(Sought);
    return request.SerializeAsString();
}

// What is wrong with the reply, as it reaches its reader: nothing when it
// answers, a misfit the words name, or Unparsed for one that does not parse
// as the reply the operation has at all (its reader refuses it so).
constexpr auto Unparsed = std::nullopt;

// Parses first, as a reader would, and asks ReplyMisfit only about bytes that parsed. ReplyMisfit
// gets the serialized bytes, not the parsed message. Reply appears in no parameter, so each call
// has to spell it out. An empty result differs from Misfit::None, which is a value meaning the
// reply answers.
template <class Reply>
std::optional<Misfit> misfit(Opcode major, const std::string &request, const std::string &reply)
{
    Reply parsed;
    // Parsing alone cannot tell kinds apart: protobuf keeps unknown fields instead of failing on
    // them, so a foreign record may get through here and must then be caught by ReplyMisfit.
    if (!parsed.ParseFromString(reply))
        return Unparsed;
    return network::ReplyMisfit(major, request, reply);
}

} // namespace

// Each case builds a request and a reply and states the verdict. The first group must be accepted,
// the second carries foreign records with the sought id, and the third mostly holds records of the
// right kind against what the request named.
TEST(ReplyAnswersTest, AReplyIsTakenOnlyWhenItsRecordsAreWholeRecordsOfTheKindAsked)
{
    const struct
    {
        const char *name;
        // Held as a callable so that the records are built and judged inside the loop, under the
        // trace that names the case.
        std::function<std::optional<Misfit>()> misfit;
        // Three outcomes need telling apart: a misfit, Misfit::None for a reply that answers, and
        // the empty Unparsed when the bytes never reached ReplyMisfit.
        std::optional<Misfit> expected;
    } cases[] = {
        // The record asked for, whole, and ones a server may rightly send.
        {"the document asked for",
         [] {
             return misfit<vd::SelectDocumentReply>(
                 Opcode::SelectDocument, documentRead(),
                 listing(&vd::SelectDocumentReply::add_document, document(Sought)));
         },
         Misfit::None},
        {"the message asked for, without a subject",
         [] {
             vd::Message m = message(Sought);
             // A message may lack its subject and still count as whole, unlike one without its
             // user id, which a later case expects to be Misfit::Kind.
             m.clear_message_subject();
             return misfit<vd::SelectMessageReply>(Opcode::SelectMessage, messageRead(),
                                                   listing(&vd::SelectMessageReply::add_message, m));
         },
         Misfit::None},
        {"the group asked for",
         [] {
             return misfit<vd::SelectUserGroupReply>(
                 Opcode::SelectUserGroup, groupRead(),
                 listing(&vd::SelectUserGroupReply::add_user_group, group(Sought)));
         },
         Misfit::None},
        {"the document's key asked for",
         [] {
             return misfit<vd::SelectDocumentKeyReply>(
                 Opcode::SelectDocumentKey, documentKeyRead(),
                 listing(&vd::SelectDocumentKeyReply::add_document_key, documentKey(Sought)));
         },
         Misfit::None},
        {"the folder's key asked for",
         [] {
             return misfit<vd::SelectFolderKeyReply>(
                 Opcode::SelectFolderKey, folderKeyRead(),
                 listing(&vd::SelectFolderKeyReply::add_folder_key, folderKey(Sought)));
         },
         Misfit::None},
        {"a document of a subfolder in a search of subfolders",
         [] {
             // The document lies in folder 13 while the request names 12. The same reply to
             // folderListing(false) is Misfit::Record further down, so the flag alone changes the
             // verdict.
             return misfit<vd::SelectDocumentReply>(
                 Opcode::SelectDocument, folderListing(true),
                 listing(&vd::SelectDocumentReply::add_document, document(Sought, Folder + 1)));
         },
         Misfit::None},
        // A record of another kind carrying the sought id.
        {"a message folder for a message",
         [] {
             // The expected Kind, not Unparsed, means these bytes do parse as a
             // SelectMessageReply. The id is 42 as asked, so a check of the id alone would let the
             // folder through.
             return misfit<vd::SelectMessageReply>(
                 Opcode::SelectMessage, messageRead(),
                 listing(&vd::SelectMessageFolderReply::add_message_folder, messageFolder(Sought)));
         },
         Misfit::Kind},
        {"a user for a group",
         [] {
             return misfit<vd::SelectUserGroupReply>(Opcode::SelectUserGroup, groupRead(),
                                                     listing(&vd::SelectUserReply::add_user, user(Sought)));
         },
         Misfit::Kind},
        {"a folder for a document",
         [] {
             // Here the parse itself has to fail. If a change to the message definitions let a
             // folder parse as a document, this case would yield a Misfit instead of Unparsed and
             // fail.
             return misfit<vd::SelectDocumentReply>(
                 Opcode::SelectDocument, documentRead(),
                 listing(&vd::SelectFolderReply::add_folder, folder(Sought)));
         },
         Unparsed},
        {"a folder key for a document key",
         [] {
             vd::FolderKey k = folderKey(Sought);
             return misfit<vd::SelectDocumentKeyReply>(Opcode::SelectDocumentKey, documentKeyRead(),
                                                       listing(&vd::SelectFolderKeyReply::add_folder_key, k));
         },
         Unparsed},
        {"a document key for a folder key",
         [] {
             vd::DocumentKey k = documentKey(Sought);
             return misfit<vd::SelectFolderKeyReply>(
                 Opcode::SelectFolderKey, folderKeyRead(),
                 listing(&vd::SelectDocumentKeyReply::add_document_key, k));
         },
         Unparsed},
        // Listings held to their requests.
        {"a received message without its sender",
         [] {
             vd::Message m = message(Sought);
             // Only the flat user id goes; the nested sender stays in place and does not make up
             // for it. The request is empty and names no record or folder, so the refusal rests on
             // the record itself.
             m.clear_message_user_id();
             return misfit<vd::SelectMessageUserReply>(Opcode::SelectMessageUser,
                                                       vd::SelectMessageUserRequest().SerializeAsString(),
                                                       listing(&vd::SelectMessageUserReply::add_message, m));
         },
         Misfit::Kind},
        {"a received message filed in another folder than the one listed",
         [] {
             vd::SelectMessageUserRequest request;
             request.set_message_user_message_folder_id(200);
             vd::Message m = message(Sought);
             m.set_message_user_is_recipient(true);
             // Two folder fields are in play. message() leaves message_folder_id at 200, equal to
             // the folder requested, while this one says 201. Misfit::Record therefore shows that
             // the recipient's own filing is compared.
             m.set_message_user_message_folder_id(201);
             return misfit<vd::SelectMessageUserReply>(Opcode::SelectMessageUser, request.SerializeAsString(),
                                                       listing(&vd::SelectMessageUserReply::add_message, m));
         },
         Misfit::Record},
        {"a received message filed in the folder listed",
         [] {
             vd::SelectMessageUserRequest request;
             request.set_message_user_message_folder_id(200);
             vd::Message m = message(Sought);
             m.set_message_user_is_recipient(true);
             // The counterpart of the case above: the same message and request, with 200 in place
             // of 201, must be accepted.
             m.set_message_user_message_folder_id(200);
             return misfit<vd::SelectMessageUserReply>(Opcode::SelectMessageUser, request.SerializeAsString(),
                                                       listing(&vd::SelectMessageUserReply::add_message, m));
         },
         Misfit::None},
        {"a message of another folder in a folder's listing",
         [] {
             vd::SelectMessageRequest request;
             // An ordinary listing is compared with message_folder_id: 201 is asked for and
             // message() files in 200.
             request.set_message_folder_id(201);
             return misfit<vd::SelectMessageReply>(
                 Opcode::SelectMessage, request.SerializeAsString(),
                 listing(&vd::SelectMessageReply::add_message, message(Sought)));
         },
         Misfit::Record},
        {"another user's message in a user's listing",
         [] {
             vd::SelectMessageRequest request;
             // Asks for user 8's messages, and the one listed belongs to user 7. No folder or
             // message id is named, so the owner is the only thing that can disagree.
             request.set_message_user_id(Owner + 1);
             return misfit<vd::SelectMessageReply>(
                 Opcode::SelectMessage, request.SerializeAsString(),
                 listing(&vd::SelectMessageReply::add_message, message(Sought)));
         },
         Misfit::Record},
        {"a document of another folder in a folder's listing",
         [] {
             return misfit<vd::SelectDocumentReply>(
                 Opcode::SelectDocument, folderListing(false),
                 listing(&vd::SelectDocumentReply::add_document, document(Sought, Folder + 1)));
         },
         Misfit::Record},
        {"another document",
         [] {
             // Whole and of the right kind, but document 43 where 42 was asked for.
             return misfit<vd::SelectDocumentReply>(
                 Opcode::SelectDocument, documentRead(),
                 listing(&vd::SelectDocumentReply::add_document, document(Sought + 1)));
         },
         Misfit::Record},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares optionals, so an empty result matches only Unparsed and never Misfit::None; a
        // reply that stops parsing cannot pass for one that answers.
        EXPECT_EQ(c.expected, c.misfit());
    }
}
