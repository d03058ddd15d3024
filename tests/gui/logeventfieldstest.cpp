/*
 * Checks log events end to end: protobuf bodies go in as a request or a reply, an event object
 * turns them into one text line, and that line is split again and compared with an expected map of
 * pairs. Small helpers build records filled with a marker secret and wrap the building of an event
 * in a callable, so each test is a table of callables with a loop that runs them. The loops share
 * the fixture's lists of warnings and logged records and the audit mask of the user held in the
 * registry. That mask has to be set before a callable runs.
 */
#include "gui/log/logeventfields.h"

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/lib/registry.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/log/authenticateuserlogevent.h"
#include "gui/log/copydocumenttoclipboardlogevent.h"
#include "gui/log/copymessagetoclipboardlogevent.h"
#include "gui/log/deletedocumentlogevent.h"
#include "gui/log/deletefolderlogevent.h"
#include "gui/log/deletemessagedocumentlogevent.h"
#include "gui/log/deletemessagelogevent.h"
#include "gui/log/deletemessageuserlogevent.h"
#include "gui/log/exportdocumenttopdffilelogevent.h"
#include "gui/log/exportdocumenttotextfilelogevent.h"
#include "gui/log/exportmessagetopdffilelogevent.h"
#include "gui/log/exportmessagetotextfilelogevent.h"
#include "gui/log/insertdocumentkeylogevent.h"
#include "gui/log/insertdocumentlogevent.h"
#include "gui/log/insertfolderkeylogevent.h"
#include "gui/log/insertfolderlogevent.h"
#include "gui/log/insertmessagedocumentlogevent.h"
#include "gui/log/insertmessagelogevent.h"
#include "gui/log/insertmessageuserlogevent.h"
#include "gui/log/pastedocumentfromclipboardlogevent.h"
#include "gui/log/pastemessagefromclipboardlogevent.h"
#include "gui/log/printdocumentlogevent.h"
#include "gui/log/printmessagelogevent.h"
#include "gui/log/selectdocumentlogevent.h"
#include "gui/log/selectfolderlogevent.h"
#include "gui/log/selectmessagelogevent.h"
#include "gui/log/selectuserlogevent.h"
#include "gui/log/terminateusersessionlogevent.h"
#include "gui/log/updatedocumentlogevent.h"
#include "gui/log/updatefolderlogevent.h"
#include "gui/log/updatemessagelogevent.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"
#include "logeventtestfixture.h"
#include "network/codes.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectuserreply3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

using vuka::data::Document;
using vuka::data::Folder;
using DataMessage = vuka::data::Message;
using vuka::data::User;
using Pairs = std::map<std::string, std::string>;

namespace {

// Secrets that ride in the records the events read; none may reach a line.
constexpr char Secret[] = "SECRET-material";

// Builds a document record for the tables. A nullptr name or description leaves that field unset,
// while "" sets it to an empty text, so rows can send both forms. The id is set on every call,
// also when it is 0, as for documents about to be inserted.
Document document(int id, const char *name = nullptr, const char *description = nullptr)
{
    Document d;
    d.set_document_id(id);
    if (name != nullptr)
        d.set_document_name(name);
    if (description != nullptr)
        d.set_document_description(description);
    // The password and the body carry the marker in each document, so any event that copied one of
    // these fields into its line would trip the search for "SECRET" in the class test.
    d.mutable_document_security_descriptor()->set_password(Secret);
    d.set_document_body(Secret);
    return d;
}

// Folder counterpart of document(), with the same meaning of nullptr and "". The marker sits only
// in the security descriptor here, because no body is filled for a folder.
Folder fieldsFolder(int id, const char *name = nullptr, const char *description = nullptr)
{
    Folder f;
    f.set_folder_id(id);
    if (name != nullptr)
        f.set_folder_name(name);
    if (description != nullptr)
        f.set_folder_description(description);
    f.mutable_folder_security_descriptor()->set_password(Secret);
    return f;
}

// Message counterpart of document(). The subject is the only text that may show up in a line; body
// and password hold the marker.
DataMessage message(int id, const char *subject = nullptr)
{
    DataMessage m;
    m.set_message_id(id);
    if (subject != nullptr)
        m.set_message_subject(subject);
    m.set_message_body(Secret);
    m.mutable_message_security_descriptor()->set_password(Secret);
    return m;
}

// Builds a user whose three name parts can each be left out by passing nullptr. The last and first
// name have no default, so a caller has to decide about them, while the middle name is optional.
User user(int id, const char *last, const char *first, const char *middle = nullptr)
{
    User u;
    u.set_user_id(id);
    if (last != nullptr)
        u.set_user_last_name(last);
    if (first != nullptr)
        u.set_user_first_name(first);
    if (middle != nullptr)
        u.set_user_middle_name(middle);
    // The account name is filled with the marker as well: events are expected to describe a user
    // by id and by last, first and middle name, and not by this field.
    u.set_user_name(Secret);
    u.mutable_user_security_descriptor()->set_password(Secret);
    return u;
}

// Serializes the request of a document action such as copy, export, paste or print. The request
// type can't be deduced from the arguments, so callers name it. It must offer mutable_document()
// and set_size().
template <class Request>
std::string documentAction(const Document &d, int size)
{
    Request r;
    *r.mutable_document() = d;
    // The size comes back in the line as "out" or "in". For example, documentAction(document(5,
    // "Plan"), 120) for a copy leads to out=120, and size 12 for a paste leads to in=12.
    r.set_size(size);
    return r.SerializeAsString();
}

// The same for message actions; the request type has to offer mutable_message() and set_size().
template <class Request>
std::string messageAction(const DataMessage &m, int size)
{
    Request r;
    *r.mutable_message() = m;
    r.set_size(size);
    return r.SerializeAsString();
}

// Request body that grants a document key to a user. It nests a whole document and a whole user,
// so their secrets travel along with the key's own password, which gives the secret search three
// records to cover in one event.
std::string documentKeyGrant(const Document &d, const User &u)
{
    vuka::data::InsertDocumentKeyRequest r;
    *r.mutable_document_key()->mutable_document_key_document() = d;
    *r.mutable_document_key()->mutable_document_key_user() = u;
    r.mutable_document_key()->mutable_document_key_security_descriptor()->set_password(Secret);
    return r.SerializeAsString();
}

// Folder version of documentKeyGrant(). The two types differ in their field names, which is why
// this isn't one shared template.
std::string folderKeyGrant(const Folder &f, const User &u)
{
    vuka::data::InsertFolderKeyRequest r;
    *r.mutable_folder_key()->mutable_folder_key_folder() = f;
    *r.mutable_folder_key()->mutable_folder_key_user() = u;
    r.mutable_folder_key()->mutable_folder_key_security_descriptor()->set_password(Secret);
    return r.SerializeAsString();
}

// Serializes a record of the named type after the caller has filled it. The type has to be spelled
// out at the call, since a lambda doesn't let it be deduced through std::function; the generic
// `auto &r` of the callers then becomes a reference to that type.
template <class Record>
std::string serialized(const std::function<void(Record &)> &fill)
{
    Record m;
    // Called without a check, so a callable is required here. A row that wants an empty record
    // passes a lambda that does nothing, unlike done(), where the argument may be left out.
    fill(m);
    return m.SerializeAsString();
}

// The reply of a change the server carried out, with what `fill` adds.
template <class Reply>
std::string done(const std::function<void(Reply &)> &fill = nullptr)
{
    Reply r;
    // The return code 1 is what marks a change as carried out. Rows that want a reply without it
    // use serialized() instead, as the folder insert that names id 9 but is still expected to be a
    // failure.
    r.set_return_code(1);
    // The default argument gives an empty std::function, and calling that would throw, so it is
    // tested first. As the fill runs after the return code is set, a caller could still overwrite
    // the code.
    if (fill)
        fill(r);
    return r.SerializeAsString();
}

// Builds the event of one reply or action, asks it for its line once.
template <class Event>
std::function<std::string()> reply(int major, std::string request, int majorErcode = 0,
                                   std::string replyBody = "")
{
    // Captures by copy because the callable outlives the parameters: it is stored in a table and
    // run later. A new event is built on each call, so the same row can be run twice under
    // different audit masks without state left over from the first run.
    return [=] {
        // A server that answers with a failure kind names its minor code too.
        Event event(major, 1, request, majorErcode, majorErcode != 0 ? 1 : 0, replyBody);
        return event();
    };
}

// Counterpart of reply() for actions that have no server answer: the event gets only its opcode
// and the request, with no error pair and no reply body.
template <class Event>
std::function<std::string()> action(int major, std::string request)
{
    // Copies its inputs and builds a new event on each call, for the same reasons as in reply().
    return [=] {
        Event event(major, 1, request);
        return event();
    };
}

// The pairs an event adds of its own: every pair but the source, the
// server connection and the counter.
Pairs ownPairs(const Pairs &all)
{
    // Works on a copy and returns it by value, so callers may pass a temporary and go on using the
    // result.
    Pairs own = all;
    // These keys are taken out because the tables don't list them. A key that is absent from the
    // line is simply skipped by erase, so this function doesn't prove that the common pairs are
    // there.
    for (const char *key : {"cnt", "dpt", "dst", "externalId", "shost", "spid", "suser"})
        own.erase(key);
    return own;
}

// Audit mask that switches on one severity together with its details. Bit n stands for severity n
// and bit n + 10 for its details: severity 4 gives 16 + 16384 = 16400, and severity 7 gives 128 +
// 131072 = 131200. With severities from 1 to 10 the two ranges, bits 1 to 10 and 11 to 20, don't
// overlap.
quint32 withDetails(int severity)
{
    return (1u << severity) | (1u << (severity + 10));
}

using O = common::Opcode;

} // namespace

// Runs one row for each event class twice. The first run has details switched on and compares
// header, pairs, log record and priority; the second has only the severity bit and checks that
// what remains holds no detail.
TEST_F(LogEventTest, EveryEventClassFromItsBodyToItsRecord)
{
    // Says whether the English texts could be loaded. The event name in the header is compared
    // only in that case, so the remaining checks still run without them.
    const bool english = loadEnglishTexts();
    const struct
    {
        // Label for failure output, not compared with the line.
        const char *event;
        // Builds the event and returns its line. Nothing happens until the loop calls it, which
        // lets the loop set the audit mask first.
        std::function<std::string()> line;
        // Expected at index 4 of the header, compared as text.
        int classId;
        const char *name;
        // Used three times: it selects the audit bits that enable the event, it is expected in the
        // header, and it picks the log priority.
        int severity;
        // Exact set of pairs besides the common ones, so an extra pair fails as much as a missing
        // one. For inserts the id comes from the reply: document(0, "Plan") answered with id 42 is
        // expected as cn1=42. An update prefers the name and falls back to the description: name
        // "" with "Notes" gives cs1=Notes labelled documentDescription, while a folder with both
        // shows only its name. An equals sign in a value is expected with a backslash before it.
        Pairs fields;
    } cases[] = {
        {"AuthenticateUser",
         reply<AuthenticateUserLogEvent>(O::AuthenticateUser, ""),
         1,
         "authenticate user",
         4,
         {{"outcome", "success"}}},
        {"TerminateUserSession",
         reply<TerminateUserSessionLogEvent>(O::TerminateUserSession, ""),
         54,
         "terminate user session",
         4,
         {{"outcome", "success"}}},
        {"DeleteDocument",
         reply<DeleteDocumentLogEvent>(O::DeleteDocument,
                                       serialized<vuka::data::DeleteDocumentRequest>([](auto &r) {
                                           // Deletions are described from the request alone; the
                                           // reply from done() adds only the success. Id 8 and the
                                           // name become cn1 and cs1.
                                           r.set_document_id(8);
                                           r.set_document_name("Old plan");
                                       }),
                                       0, done<vuka::data::DeleteDocumentReply>()),
         7,
         "delete document",
         5,
         {{"cn1", "8"},
          {"cn1Label", "documentId"},
          {"cs1", "Old plan"},
          {"cs1Label", "documentName"},
          {"outcome", "success"}}},
        {"DeleteFolder",
         reply<DeleteFolderLogEvent>(O::DeleteFolder,
                                     serialized<vuka::data::DeleteFolderRequest>([](auto &r) {
                                         // Folder version of the row above: id 9 is expected as
                                         // cn1 and the name as cs1, under folder labels.
                                         r.set_folder_id(9);
                                         r.set_folder_name("Archive");
                                     }),
                                     0, done<vuka::data::DeleteFolderReply>()),
         9,
         "delete folder",
         5,
         {{"cn1", "9"},
          {"cn1Label", "folderId"},
          {"cs1", "Archive"},
          {"cs1Label", "folderName"},
          {"outcome", "success"}}},
        {"DeleteMessageDocument",
         reply<DeleteMessageDocumentLogEvent>(
             O::DeleteMessageDocument, serialized<vuka::data::DeleteMessageDocumentRequest>([](auto &r) {
                 // Link records have two ids and no text: the message goes to cn1 and the document
                 // to cn2, so swapping the two in the event would be noticed because 3 and 8
                 // differ.
                 r.set_message_document_message_id(3);
                 r.set_message_document_document_id(8);
             }),
             0, done<vuka::data::DeleteMessageDocumentReply>()),
         14,
         "delete message document",
         5,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cn2", "8"},
          {"cn2Label", "documentId"},
          {"outcome", "success"}}},
        {"DeleteMessage",
         reply<DeleteMessageLogEvent>(O::DeleteMessage,
                                      serialized<vuka::data::DeleteMessageRequest>([](auto &r) {
                                          r.set_message_id(3);
                                          // This id isn't expected in the line, yet it has to be
                                          // set: the same request without it is refused with "Bad
                                          // message user id!" in the test of unusable input.
                                          r.set_message_user_id(11);
                                          r.set_message_subject("Hello");
                                      }),
                                      0, done<vuka::data::DeleteMessageReply>()),
         13,
         "delete message",
         5,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"},
          {"outcome", "success"}}},
        {"DeleteMessageUser",
         reply<DeleteMessageUserLogEvent>(O::DeleteMessageUser,
                                          serialized<vuka::data::DeleteMessageUserRequest>([](auto &r) {
                                              // Message 3 and user 7 are expected as cn1 and cn2;
                                              // the event has no text pair.
                                              r.set_message_user_message_id(3);
                                              r.set_message_user_user_id(7);
                                          }),
                                          0, done<vuka::data::DeleteMessageUserReply>()),
         16,
         "delete message user",
         5,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"outcome", "success"}}},
        {"InsertDocumentKey",
         reply<InsertDocumentKeyLogEvent>(O::InsertDocumentKey,
                                          documentKeyGrant(document(42, "Plan"), user(7, "Ng", "Kim")), 0,
                                          done<vuka::data::InsertDocumentKeyReply>()),
         25,
         "insert document key",
         4,
         {{"cn1", "42"},
          {"cn1Label", "documentId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"},
          {"cs2", "Ng"},
          {"cs2Label", "userLastName"},
          {"cs3", "Kim"},
          {"cs3Label", "userFirstName"},
          {"outcome", "success"}}},
        {"InsertDocument",
         reply<InsertDocumentLogEvent>(
             O::InsertDocument, serialized<vuka::data::InsertDocumentRequest>([](auto &r) {
                 *r.mutable_document() = document(0, "Plan");
             }),
             0, done<vuka::data::InsertDocumentReply>([](auto &r) { r.set_document_id(42); })),
         24,
         "insert document",
         4,
         {{"cn1", "42"},
          {"cn1Label", "documentId"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"},
          {"outcome", "success"}}},
        {"InsertFolderKey",
         reply<InsertFolderKeyLogEvent>(
             O::InsertFolderKey, folderKeyGrant(fieldsFolder(9, "Archive"), user(7, "Ng", "Kim", "Lee")), 0,
             done<vuka::data::InsertFolderKeyReply>()),
         27,
         "insert folder key",
         4,
         {{"cn1", "9"},
          {"cn1Label", "folderId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"cs1", "Archive"},
          {"cs1Label", "folderName"},
          {"cs2", "Ng"},
          {"cs2Label", "userLastName"},
          {"cs3", "Kim"},
          {"cs3Label", "userFirstName"},
          {"cs4", "Lee"},
          {"cs4Label", "userMiddleName"},
          {"outcome", "success"}}},
        {"InsertFolder",
         reply<InsertFolderLogEvent>(
             O::InsertFolder, serialized<vuka::data::InsertFolderRequest>([](auto &r) {
                 *r.mutable_folder() = fieldsFolder(0, "Archive");
             }),
             0, done<vuka::data::InsertFolderReply>([](auto &r) { r.set_folder_id(9); })),
         26,
         "insert folder",
         4,
         {{"cn1", "9"},
          {"cn1Label", "folderId"},
          {"cs1", "Archive"},
          {"cs1Label", "folderName"},
          {"outcome", "success"}}},
        {"InsertMessageDocument",
         reply<InsertMessageDocumentLogEvent>(
             O::InsertMessageDocument, serialized<vuka::data::InsertMessageDocumentRequest>([](auto &r) {
                 // Unlike the deletion, which has both ids directly in the request, the insert
                 // nests them in a message_document record. The expected pairs are the same.
                 r.mutable_message_document()->set_message_document_message_id(3);
                 r.mutable_message_document()->set_message_document_document_id(8);
             }),
             0, done<vuka::data::InsertMessageDocumentReply>()),
         31,
         "insert message document",
         4,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cn2", "8"},
          {"cn2Label", "documentId"},
          {"outcome", "success"}}},
        {"InsertMessage",
         reply<InsertMessageLogEvent>(
             O::InsertMessage, serialized<vuka::data::InsertMessageRequest>([](auto &r) {
                 *r.mutable_message() = message(0, "Hello");
             }),
             0, done<vuka::data::InsertMessageReply>([](auto &r) { r.set_message_id(3); })),
         30,
         "insert message",
         4,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"},
          {"outcome", "success"}}},
        {"InsertMessageUser",
         reply<InsertMessageUserLogEvent>(O::InsertMessageUser,
                                          serialized<vuka::data::InsertMessageUserRequest>([](auto &r) {
                                              r.mutable_message()->set_message_user_message_id(3);
                                              r.mutable_message()->set_message_user_user_id(7);
                                              // The subject is given but not expected: the row
                                              // lists only the two ids, so an event that started
                                              // to write the subject would fail the comparison.
                                              r.mutable_message()->set_message_subject("Hello");
                                          }),
                                          0, done<vuka::data::InsertMessageUserReply>()),
         33,
         "insert message user",
         4,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"outcome", "success"}}},
        {"SelectDocument",
         reply<SelectDocumentLogEvent>(O::SelectDocument, "", 0,
                                       serialized<vuka::data::SelectDocumentReply>([](auto &r) {
                                           // Several records are expected as one text pair with
                                           // the ids joined by a comma and a space, "5, 9, 12", in
                                           // the order of the reply. The documents also have a
                                           // name, which must not appear.
                                           for (int id : {5, 9, 12})
                                               *r.add_document() = document(id, "Plan");
                                       })),
         41,
         "select document",
         1,
         {{"cs1", "5, 9, 12"}, {"cs1Label", "documentIdList"}, {"outcome", "success"}}},
        {"SelectFolder",
         reply<SelectFolderLogEvent>(
             O::SelectFolder, "", 0,
             serialized<vuka::data::SelectFolderReply>([](auto &r) { *r.add_folder() = fieldsFolder(9); })),
         43,
         "select folder",
         1,
         {{"cs1", "9"}, {"cs1Label", "folderIdList"}, {"outcome", "success"}}},
        {"SelectMessage",
         reply<SelectMessageLogEvent>(O::SelectMessage, "", 0,
                                      serialized<vuka::data::SelectMessageReply>([](auto &r) {
                                          *r.add_message() = message(3);
                                          // A record without an id isn't dropped from the list but
                                          // is expected as 0, which gives "3, 0". The negative
                                          // user id in the next row is likewise expected as it
                                          // stands, "7, -11".
                                          r.add_message()->set_message_subject("without id");
                                      })),
         48,
         "select message",
         1,
         {{"cs1", "3, 0"}, {"cs1Label", "messageIdList"}, {"outcome", "success"}}},
        {"SelectUser",
         reply<SelectUserLogEvent>(O::SelectUser, "", 0, serialized<vuka::data::SelectUserReply>([](auto &r) {
                                       *r.add_user() = user(7, "Ng", "Kim");
                                       *r.add_user() = user(-11, "Li", "Bo");
                                   })),
         52,
         "select user",
         1,
         {{"cs1", "7, -11"}, {"cs1Label", "userIdList"}, {"outcome", "success"}}},
        {"UpdateDocument",
         reply<UpdateDocumentLogEvent>(O::UpdateDocument,
                                       serialized<vuka::data::UpdateDocumentRequest>([](auto &r) {
                                           *r.mutable_document() = document(42, "", "Notes");
                                       }),
                                       0, done<vuka::data::UpdateDocumentReply>()),
         56,
         "update document",
         4,
         {{"cn1", "42"},
          {"cn1Label", "documentId"},
          {"cs1", "Notes"},
          {"cs1Label", "documentDescription"},
          {"outcome", "success"}}},
        {"UpdateFolder",
         reply<UpdateFolderLogEvent>(O::UpdateFolder,
                                     serialized<vuka::data::UpdateFolderRequest>([](auto &r) {
                                         *r.mutable_folder() = fieldsFolder(9, "Archive 2", "Old things");
                                     }),
                                     0, done<vuka::data::UpdateFolderReply>()),
         58,
         "update folder",
         4,
         {{"cn1", "9"},
          {"cn1Label", "folderId"},
          {"cs1", "Archive 2"},
          {"cs1Label", "folderName"},
          {"outcome", "success"}}},
        {"UpdateMessage",
         reply<UpdateMessageLogEvent>(O::UpdateMessage,
                                      serialized<vuka::data::UpdateMessageRequest>(
                                          [](auto &r) { *r.mutable_message() = message(3, "Re: a=b"); }),
                                      0, done<vuka::data::UpdateMessageReply>()),
         62,
         "update message",
         4,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"cs1", "Re: a\\=b"},
          {"cs1Label", "messageSubject"},
          {"outcome", "success"}}},
        {"CopyDocumentToClipboard",
         action<CopyDocumentToClipboardLogEvent>(
             O::LogEventCopyDocumentToClipboard,
             documentAction<vuka::data::LogEventCopyDocumentToClipboardRequest>(document(5, "Plan"), 120)),
         4,
         "copy document to clipboard",
         7,
         {{"cn1", "5"},
          {"cn1Label", "documentId"},
          {"deviceDirection", "1"},
          {"out", "120"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"}}},
        {"CopyMessageToClipboard",
         action<CopyMessageToClipboardLogEvent>(
             O::LogEventCopyMessageToClipboard,
             messageAction<vuka::data::LogEventCopyMessageToClipboardRequest>(message(3, "Hello"), 40)),
         5,
         "copy message to clipboard",
         7,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"deviceDirection", "1"},
          {"out", "40"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"}}},
        {"ExportDocumentToPdfFile",
         action<ExportDocumentToPdfFileLogEvent>(
             O::LogEventExportDocumentToPdfFile,
             documentAction<vuka::data::LogEventExportDocumentToPdfFileRequest>(document(5, "Plan"), 2048)),
         19,
         "export document to pdf file",
         7,
         {{"cn1", "5"},
          {"cn1Label", "documentId"},
          {"deviceDirection", "1"},
          {"out", "2048"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"}}},
        {"ExportDocumentToTextFile",
         action<ExportDocumentToTextFileLogEvent>(
             O::LogEventExportDocumentToTextFile,
             documentAction<vuka::data::LogEventExportDocumentToTextFileRequest>(document(5, "Plan"), 300)),
         20,
         "export document to text file",
         7,
         {{"cn1", "5"},
          {"cn1Label", "documentId"},
          {"deviceDirection", "1"},
          {"out", "300"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"}}},
        {"ExportMessageToPdfFile",
         action<ExportMessageToPdfFileLogEvent>(
             O::LogEventExportMessageToPdfFile,
             messageAction<vuka::data::LogEventExportMessageToPdfFileRequest>(message(3, "Hello"), 4096)),
         21,
         "export message to pdf file",
         7,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"deviceDirection", "1"},
          {"out", "4096"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"}}},
        {"ExportMessageToTextFile",
         action<ExportMessageToTextFileLogEvent>(
             O::LogEventExportMessageToTextFile,
             messageAction<vuka::data::LogEventExportMessageToTextFileRequest>(message(3, "Hello"), 77)),
         22,
         "export message to text file",
         7,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"deviceDirection", "1"},
          {"out", "77"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"}}},
        {"PasteDocumentFromClipboard",
         action<PasteDocumentFromClipboardLogEvent>(
             O::LogEventPasteDocumentFromClipboard,
             documentAction<vuka::data::LogEventPasteDocumentFromClipboardRequest>(document(5, "Plan"), 12)),
         36,
         "Name",
         2,
         {{"cn1", "5"},
          {"cn1Label", "documentId"},
          {"deviceDirection", "0"},
          {"in", "12"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"}}},
        {"PasteMessageFromClipboard",
         action<PasteMessageFromClipboardLogEvent>(
             O::LogEventPasteMessageFromClipboard,
             messageAction<vuka::data::LogEventPasteMessageFromClipboardRequest>(message(3, "Hello"), 13)),
         37,
         "paste message from clipboard",
         2,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"deviceDirection", "0"},
          {"in", "13"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"}}},
        {"PrintDocument",
         action<PrintDocumentLogEvent>(
             O::LogEventPrintDocument,
             documentAction<vuka::data::LogEventPrintDocumentRequest>(document(5, "Plan"), 900)),
         38,
         "print document",
         7,
         {{"cn1", "5"},
          {"cn1Label", "documentId"},
          {"deviceDirection", "1"},
          {"out", "900"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"}}},
        {"PrintMessage",
         action<PrintMessageLogEvent>(
             O::LogEventPrintMessage,
             messageAction<vuka::data::LogEventPrintMessageRequest>(message(3, "Hello"), 901)),
         39,
         "print message",
         7,
         {{"cn1", "3"},
          {"cn1Label", "messageId"},
          {"deviceDirection", "1"},
          {"out", "901"},
          {"cs1", "Hello"},
          {"cs1Label", "messageSubject"}}},
    };
    // Log priority by severity, with severity 1 at index 0. Severity 4 therefore expects LM_NOTICE
    // and severity 5 LM_WARNING. The array covers 1 to 10, and a row outside that range would read
    // past it.
    const ACE_Log_Priority priorities[] = {LM_NOTICE, LM_WARNING, LM_ERROR, LM_NOTICE,  LM_WARNING,
                                           LM_ERROR,  LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR};
    // Guards against a row being lost by accident. A new event class needs its own row and a
    // higher number here.
    ASSERT_EQ(std::size(cases), 31u);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.event);
        // A whole user is put into the registry instead of only a mask, so that the logged-on
        // user's own password is also covered by the secret search.
        vuka::data::User loggedOn;
        loggedOn.mutable_user_security_descriptor()->set_audits(withDetails(c.severity));
        loggedOn.mutable_user_security_descriptor()->set_password(Secret);
        Registry::instance().setUser(loggedOn);
        // The fixture's list keeps growing over the rows, and each row adds two runs, so the new
        // record is found by comparing with the size just before the call.
        const std::size_t before = logged().size();

        const std::string line = c.line();
        const std::vector<std::string> header = headerFields(line);
        // Fatal on purpose, since the next lines index up to 6. A fatal failure leaves the test
        // function, so the later rows are not run either.
        ASSERT_EQ(header.size(), 7u) << line;
        EXPECT_EQ(header[4], std::to_string(c.classId));
        EXPECT_EQ(header[6], std::to_string(c.severity));
        if (english) {
            EXPECT_EQ(header[5], c.name);
        }
        // Compares whole maps, which covers keys, labels and values at once and doesn't depend on
        // the order of pairs in the line.
        EXPECT_EQ(ownPairs(pairs(line)), c.fields);
        // Searches the full line, header and common pairs included, for the start of the marker
        // text that the helpers put into passwords, bodies and the account name.
        EXPECT_EQ(line.find("SECRET"), std::string::npos);
        // Holds for the whole test so far and not just this row, because the list isn't cleared in
        // the loop.
        EXPECT_TRUE(warnings().empty());
        // Has to be fatal because back() on an empty list is undefined. It also shows that one
        // call writes exactly one record.
        ASSERT_EQ(logged().size(), before + 1);
        // The record in the log must be the same text that the event returned, not a second
        // rendering with, for example, another counter value.
        EXPECT_EQ(logged().back().text, line);
        EXPECT_EQ(logged().back().priority, priorities[c.severity - 1]);

        // Without the details bit only identifiers and selected lists remain.
        Registry::instance().getUser().mutable_user_security_descriptor()->set_audits(1u << c.severity);
        // Runs the row's callable again, so a second record is logged. The loop is safe over this
        // nested call because ownPairs() returns its own map; a reference to the argument would
        // dangle once the inner temporary is gone.
        for (const auto &[key, value] : ownPairs(pairs(c.line()))) {
            // Direction, size and texts count as details, and so do their labels, since the test
            // looks only at the first two letters "cs". Select events are the exception: their cs1
            // holds the id list, recognised by a label such as documentIdList. The label is looked
            // up only for keys starting with "cs", which matters because at() throws for rows that
            // have no text pair, such as AuthenticateUser.
            const bool detail =
                key == "deviceDirection" || key == "in" || key == "out" ||
                (key.compare(0, 2, "cs") == 0 && c.fields.at("cs1Label").find("IdList") == std::string::npos);
            EXPECT_FALSE(detail) << key;
            // What remains must have the same value as with details on. A key unknown to the row
            // makes at() throw, which also fails the test.
            EXPECT_EQ(c.fields.at(key), value) << key;
        }
    }
}

// Each row breaks one thing in an otherwise usable event and expects an empty line, one fixed
// warning and no log record. The texts follow a pattern: "Bad ..." when a part is missing and
// "Invalid ... id!" when an id is present but equal to DbId::m_NullId.
TEST_F(LogEventTest, UnusableInputIsRefusedWithItsWarning)
{
    // Used in three places, as an action body, as an insert request and as a select reply; all
    // three are expected to end with the same parse warning.
    const std::string garbage = "\xff\xff\xff";
    const struct
    {
        const char *what;
        // Severity of the event class, not of the warning. It only serves to enable the event.
        int severity;
        std::function<std::string()> line;
        // Exact text, so a row also proves which check stopped the event. A copy with no document
        // expects "Bad document!", and one whose document has only a name expects "Bad document
        // id!".
        const char *warning;
    } cases[] = {
        {"body that does not parse", 7,
         action<CopyDocumentToClipboardLogEvent>(O::LogEventCopyDocumentToClipboard, garbage),
         "ParseFromString failed!"},
        {"copy without document", 7,
         action<CopyDocumentToClipboardLogEvent>(
             O::LogEventCopyDocumentToClipboard,
             serialized<vuka::data::LogEventCopyDocumentToClipboardRequest>([](auto &r) { r.set_size(3); })),
         "Bad document!"},
        {"copy without document id", 7,
         action<CopyDocumentToClipboardLogEvent>(
             O::LogEventCopyDocumentToClipboard,
             serialized<vuka::data::LogEventCopyDocumentToClipboardRequest>(
                 [](auto &r) { r.mutable_document()->set_document_name("Plan"); })),
         "Bad document id!"},
        {"print of a null message", 7,
         action<PrintMessageLogEvent>(
             O::LogEventPrintMessage,
             messageAction<vuka::data::LogEventPrintMessageRequest>(message(DbId::m_NullId, "Hi"), 1)),
         "Invalid message id!"},
        {"message deletion without its addressee", 5,
         reply<DeleteMessageLogEvent>(O::DeleteMessage,
                                      serialized<vuka::data::DeleteMessageRequest>([](auto &r) {
                                          // Id and subject are both usable here, so the only thing
                                          // left to stop the event is the addressee id that isn't
                                          // set.
                                          r.set_message_id(3);
                                          r.set_message_subject("Hello");
                                      })),
         "Bad message user id!"},
        {"attachment removal of a null document", 5,
         reply<DeleteMessageDocumentLogEvent>(
             O::DeleteMessageDocument, serialized<vuka::data::DeleteMessageDocumentRequest>([](auto &r) {
                 // The message id is valid so that the check reaches the document id. With both
                 // ids unusable, the row couldn't tell which of them was refused.
                 r.set_message_document_message_id(3);
                 r.set_message_document_document_id(DbId::m_NullId);
             })),
         "Invalid document id!"},
        {"addressee row without message", 4,
         reply<InsertMessageUserLogEvent>(O::InsertMessageUser,
                                          serialized<vuka::data::InsertMessageUserRequest>([](auto &) {})),
         "Bad message user!"},
        {"addressee row without user", 4,
         reply<InsertMessageUserLogEvent>(O::InsertMessageUser,
                                          serialized<vuka::data::InsertMessageUserRequest>([](auto &r) {
                                              // With the message id set, the record itself exists,
                                              // and the warning moves on from "Bad message user!"
                                              // in the row above to the missing user id.
                                              r.mutable_message()->set_message_user_message_id(3);
                                          })),
         "Bad message user user id!"},
        {"attachment row missing", 4,
         reply<InsertMessageDocumentLogEvent>(
             O::InsertMessageDocument, serialized<vuka::data::InsertMessageDocumentRequest>([](auto &) {})),
         "Bad message document!"},
        {"key grant without user", 4,
         reply<InsertDocumentKeyLogEvent>(
             O::InsertDocumentKey, serialized<vuka::data::InsertDocumentKeyRequest>([](auto &r) {
                 *r.mutable_document_key()->mutable_document_key_document() = document(42, "Plan");
             })),
         "Bad document key user!"},
        {"key grant to a null user", 4,
         reply<InsertDocumentKeyLogEvent>(O::InsertDocumentKey,
                                          documentKeyGrant(document(42), user(DbId::m_NullId, "Ng", "Kim"))),
         "Invalid user id!"},
        {"folder key grant without folder", 4,
         reply<InsertFolderKeyLogEvent>(
             O::InsertFolderKey, serialized<vuka::data::InsertFolderKeyRequest>([](auto &r) {
                 *r.mutable_folder_key()->mutable_folder_key_user() = user(7, "Ng", "Kim");
             })),
         "Bad folder key folder!"},
        {"document insert without document", 4,
         reply<InsertDocumentLogEvent>(
             O::InsertDocument, "", 0,
             done<vuka::data::InsertDocumentReply>([](auto &r) { r.set_document_id(4); })),
         "Bad document!"},
        {"folder insert whose request does not parse", 4,
         reply<InsertFolderLogEvent>(
             O::InsertFolder, garbage, 0,
             done<vuka::data::InsertFolderReply>([](auto &r) { r.set_folder_id(9); })),
         "ParseFromString failed!"},
        {"folder update without folder", 4,
         reply<UpdateFolderLogEvent>(O::UpdateFolder,
                                     serialized<vuka::data::UpdateFolderRequest>([](auto &) {})),
         "Bad folder!"},
        {"select reply that does not parse", 1, reply<SelectUserLogEvent>(O::SelectUser, "", 0, garbage),
         "ParseFromString failed!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The severity and its details are enabled before the call, so that the empty line is down
        // to the input and not to an audit mask that leaves the event out.
        setAudits(withDetails(c.severity));
        // Warnings add up over the rows, hence the comparison with the count before the call.
        const std::size_t warned = warnings().size();
        const std::size_t before = logged().size();
        EXPECT_EQ(c.line(), "");
        // Exactly one warning: the event has to stop at the first problem rather than report
        // several. It is fatal because back() below needs an entry.
        ASSERT_EQ(warnings().size(), warned + 1);
        EXPECT_EQ(warnings().back(), c.warning);
        // A refused event must leave no trace in the log itself, not even a partial line.
        EXPECT_EQ(logged().size(), before);
    }
}

// Texts are optional where ids are not. A text that is unset or empty removes its value and its
// label from the line, and the event is still written without any warning.
TEST_F(LogEventTest, AMissingOrEmptyTextDropsOnlyItsOwnPair)
{
    const struct
    {
        const char *what;
        int severity;
        std::function<std::string()> line;
        // Full expected set, so it also shows that the other pairs keep their numbers: a grant
        // with document name and last name but no first name has cs1 and cs2 and no cs3. The
        // select row passes an empty reply body, which is a valid record with no entries; it is
        // expected as a success without a list, whereas an insert with an empty reply counts as a
        // failure.
        Pairs fields;
    } cases[] = {
        {"copied document without name",
         7,
         action<CopyDocumentToClipboardLogEvent>(
             O::LogEventCopyDocumentToClipboard,
             documentAction<vuka::data::LogEventCopyDocumentToClipboardRequest>(document(5), 10)),
         {{"cn1", "5"}, {"cn1Label", "documentId"}, {"deviceDirection", "1"}, {"out", "10"}}},
        {"exported document without name",
         7,
         action<ExportDocumentToPdfFileLogEvent>(
             O::LogEventExportDocumentToPdfFile,
             documentAction<vuka::data::LogEventExportDocumentToPdfFileRequest>(document(5), 10)),
         {{"cn1", "5"}, {"cn1Label", "documentId"}, {"deviceDirection", "1"}, {"out", "10"}}},
        {"pasted message with empty subject",
         2,
         action<PasteMessageFromClipboardLogEvent>(
             O::LogEventPasteMessageFromClipboard,
             messageAction<vuka::data::LogEventPasteMessageFromClipboardRequest>(message(3, ""), 10)),
         {{"cn1", "3"}, {"cn1Label", "messageId"}, {"deviceDirection", "0"}, {"in", "10"}}},
        {"key grant to a user without first name",
         4,
         reply<InsertDocumentKeyLogEvent>(O::InsertDocumentKey,
                                          documentKeyGrant(document(42, "Plan"), user(7, "Ng", nullptr)), 0,
                                          done<vuka::data::InsertDocumentKeyReply>()),
         {{"cn1", "42"},
          {"cn1Label", "documentId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"cs1", "Plan"},
          {"cs1Label", "documentName"},
          {"cs2", "Ng"},
          {"cs2Label", "userLastName"},
          {"outcome", "success"}}},
        {"key grant without any name",
         4,
         reply<InsertFolderKeyLogEvent>(O::InsertFolderKey,
                                        folderKeyGrant(fieldsFolder(9), user(7, nullptr, nullptr, "")), 0,
                                        done<vuka::data::InsertFolderKeyReply>()),
         {{"cn1", "9"},
          {"cn1Label", "folderId"},
          {"cn2", "7"},
          {"cn2Label", "userId"},
          {"outcome", "success"}}},
        {"deleted document without name",
         5,
         reply<DeleteDocumentLogEvent>(
             O::DeleteDocument,
             serialized<vuka::data::DeleteDocumentRequest>([](auto &r) { r.set_document_id(8); }), 0,
             done<vuka::data::DeleteDocumentReply>()),
         {{"cn1", "8"}, {"cn1Label", "documentId"}, {"outcome", "success"}}},
        {"updated message without subject",
         4,
         reply<UpdateMessageLogEvent>(
             O::UpdateMessage,
             serialized<vuka::data::UpdateMessageRequest>([](auto &r) { *r.mutable_message() = message(3); }),
             0, done<vuka::data::UpdateMessageReply>()),
         {{"cn1", "3"}, {"cn1Label", "messageId"}, {"outcome", "success"}}},
        {"updated document with empty name and description",
         4,
         reply<UpdateDocumentLogEvent>(O::UpdateDocument,
                                       serialized<vuka::data::UpdateDocumentRequest>(
                                           [](auto &r) { *r.mutable_document() = document(42, "", ""); }),
                                       0, done<vuka::data::UpdateDocumentReply>()),
         {{"cn1", "42"}, {"cn1Label", "documentId"}, {"outcome", "success"}}},
        {"select that found nothing",
         1,
         reply<SelectDocumentLogEvent>(O::SelectDocument, "", 0, ""),
         {{"outcome", "success"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Details have to be on here, otherwise the text pairs would be missing for another reason
        // and the rows would prove nothing about empty texts.
        setAudits(withDetails(c.severity));
        EXPECT_EQ(ownPairs(pairs(c.line())), c.fields);
        // This is the difference from a missing id, which does raise a warning.
        EXPECT_TRUE(warnings().empty());
    }
}

// Every insert is written whatever its reply, without the id where the reply
// gives none; an insert the server did not carry out, or whose reply could
// not be read, is a failure as its window tells it.
TEST_F(LogEventTest, EveryInsertIsWrittenWithoutTheIdItNeverGot)
{
    // Serves as a reply that can't be parsed, paired with a valid request. The event is then still
    // written with the name from the request, but as a failure with reason -1. An unparsable
    // request, by contrast, refuses the whole event.
    const std::string unreadable("\x0a\x7f", 2);
    // The requests are built once and reused by several rows, since only the error code and the
    // reply vary. The record has id 0, as the real id can only come from the reply.
    const std::string documentInsert = serialized<vuka::data::InsertDocumentRequest>(
        [](auto &r) { *r.mutable_document() = document(0, "Plan"); });
    const std::string folderInsert = serialized<vuka::data::InsertFolderRequest>(
        [](auto &r) { *r.mutable_folder() = fieldsFolder(0, "Archive"); });
    const std::string messageInsert = serialized<vuka::data::InsertMessageRequest>(
        [](auto &r) { *r.mutable_message() = message(0, "Hello"); });
    // These three maps hold the pairs that come from the request and so are expected in each row,
    // failed or not. The names document and message hide the helper functions from here on, so the
    // requests above have to be built first.
    const Pairs document = {{"cs1", "Plan"}, {"cs1Label", "documentName"}};
    const Pairs folder = {{"cs1", "Archive"}, {"cs1Label", "folderName"}};
    const Pairs message = {{"cs1", "Hello"}, {"cs1Label", "messageSubject"}};
    // Joins the common pairs with those of one row. The first map is taken by value, so the shared
    // one stays unchanged. Insert doesn't replace a key that is already there, which means a row
    // can add pairs but not override them.
    const auto with = [](Pairs pairs, const Pairs &more) {
        pairs.insert(more.begin(), more.end());
        return pairs;
    };
    const struct
    {
        const char *what;
        std::function<std::string()> line;
        // The pairs without "msg". With an error pair the reason is the major code, 62 for
        // ServiceBadName, not the minor code 1 that reply() adds. With no error and no return code
        // 1 it is 0, even if the reply names id 9, and that id is left out. A success has no
        // reason pair.
        Pairs fields;
        // Set only for the two rows where the insert succeeded but the reply has no usable id.
        // Failed inserts have no id to expect, so they are written without a warning.
        const char *warning; // nullptr: none
    } cases[] = {
        {"document refused by its error pair",
         reply<InsertDocumentLogEvent>(O::InsertDocument, documentInsert, common::Ercode::ServiceBadName, ""),
         with(document, {{"reason", "62"}, {"outcome", "failure"}}), nullptr},
        {"folder without a reply",
         reply<InsertFolderLogEvent>(O::InsertFolder, folderInsert, common::Ercode::ServiceNoReply, ""),
         with(folder, {{"reason", "-1"}, {"outcome", "failure"}}), nullptr},
        {"message refused by its error pair",
         reply<InsertMessageLogEvent>(O::InsertMessage, messageInsert,
                                      common::Ercode::DatabaseExecuteStatement, ""),
         with(message, {{"reason", "4"}, {"outcome", "failure"}}), nullptr},
        {"document not carried out", reply<InsertDocumentLogEvent>(O::InsertDocument, documentInsert, 0, ""),
         with(document, {{"reason", "0"}, {"outcome", "failure"}}), nullptr},
        {"folder not carried out, though the reply names an id",
         reply<InsertFolderLogEvent>(
             O::InsertFolder, folderInsert, 0,
             serialized<vuka::data::InsertFolderReply>([](auto &r) { r.set_folder_id(9); })),
         with(folder, {{"reason", "0"}, {"outcome", "failure"}}), nullptr},
        {"message whose reply could not be read",
         reply<InsertMessageLogEvent>(O::InsertMessage, messageInsert, 0, unreadable),
         with(message, {{"reason", "-1"}, {"outcome", "failure"}}), nullptr},
        {"document carried out, without the new id",
         reply<InsertDocumentLogEvent>(O::InsertDocument, documentInsert, 0,
                                       done<vuka::data::InsertDocumentReply>()),
         with(document, {{"outcome", "success"}}), "Bad document id!"},
        {"message carried out, with a null id",
         reply<InsertMessageLogEvent>(
             O::InsertMessage, messageInsert, 0,
             done<vuka::data::InsertMessageReply>([](auto &r) { r.set_message_id(DbId::m_NullId); })),
         with(message, {{"outcome", "success"}}), "Invalid message id!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // One fixed severity is enough, since the document, folder and message inserts all have
        // severity 4 in the table of event classes.
        setAudits(withDetails(4));
        const std::size_t warned = warnings().size();
        const std::size_t before = logged().size();
        // Kept as a changeable copy so that the error text can be removed before the comparison.
        Pairs fields = ownPairs(pairs(c.line()));
        fields.erase("msg"); // its text is checked with the error texts
        EXPECT_EQ(fields, c.fields);
        // Checked in all rows, also those with a warning: an insert that took place must be
        // recorded even when its new id is unknown, unlike the unusable input that logs nothing.
        EXPECT_EQ(logged().size(), before + 1);
        if (c.warning != nullptr) {
            // Fatal, so that back() is only used when the warning has really been added.
            ASSERT_EQ(warnings().size(), warned + 1);
            EXPECT_EQ(warnings().back(), c.warning);
        } else {
            // Compares with the count before the call instead of testing for an empty list, so the
            // check would still hold for a row placed after one that warns.
            EXPECT_EQ(warnings().size(), warned);
        }
    }
}
