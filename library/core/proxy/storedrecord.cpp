/*
 * Checks that records in a server reply fit the request that was sent. An Answers() overload
 * judges one record: the identifying fields must be present, and an id named in the request must
 * match. The ListsOnlyAnswers() overloads apply that check to a whole reply through one shared
 * template, so a single record that fails it fails the list.
 */
#include "core/proxy/storedrecord.h"

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "usergroup3.pb.h"

#include <algorithm>

namespace storedrecord {

namespace {

// A listed id answers a request that names none, and one that names it.
bool named(const bool asks, const std::int32_t asked, const std::int32_t listed)
{
    // `asks` is tested first because `asked` is merely the field's default when the request names
    // no id. Asked 5 accepts a listed 5 and refuses a listed 7; with nothing asked, both pass.
    return !asks || asked == listed;
}

template <class Request, class Records>
bool allAnswer(const Request &request, const Records &records)
{
    // An empty list passes, since all_of() is true for no elements. The Answers() overloads must
    // be declared ahead of this template: their arguments belong to vuka::data, so lookup at
    // instantiation would not search storedrecord for them.
    return std::all_of(records.begin(), records.end(),
                       [&request](const auto &record) { return Answers(request, record); });
}

} // namespace

// A document has a name, a message its sender, a group its owner and a key
// its record and grantee: a record read without them is not one the server
// stores, whatever id it carries.

bool Answers(const vuka::data::SelectDocumentRequest &request, const vuka::data::Document &document)
{
    // Presence is tested before the comparison, so an absent id is not read as its default and
    // matched.
    return document.has_document_id() && document.has_document_name() &&
           named(request.has_document_id(), request.document_id(), document.document_id());
}

bool Answers(const vuka::data::SelectMessageRequest &request, const vuka::data::Message &message)
{
    return message.has_message_id() && message.has_message_user_id() &&
           named(request.has_message_id(), request.message_id(), message.message_id());
}

bool Answers(const vuka::data::SelectUserGroupRequest &request, const vuka::data::UserGroup &group)
{
    // The owner need only be present; the group id is what is matched against the request.
    return group.has_user_group_group_id() && group.has_user_group_user_id() &&
           named(request.has_user_group_group_id(), request.user_group_group_id(),
                 group.user_group_group_id());
}

bool Answers(const vuka::data::SelectDocumentKeyRequest &request, const vuka::data::DocumentKey &key)
{
    // Both levels are tested, because the getter of an absent sub-record returns a default
    // instance instead of failing. Document and user are then matched independently: a request
    // naming only document 4 accepts its keys for any user.
    return key.has_document_key_document() && key.document_key_document().has_document_id() &&
           key.has_document_key_user() && key.document_key_user().has_user_id() &&
           named(request.has_document_key_document_id(), request.document_key_document_id(),
                 key.document_key_document().document_id()) &&
           named(request.has_document_key_user_id(), request.document_key_user_id(),
                 key.document_key_user().user_id());
}

bool Answers(const vuka::data::SelectFolderKeyRequest &request, const vuka::data::FolderKey &key)
{
    // A request for folder 4 and user 9 refuses a key to folder 4 held by user 8: both named ids
    // have to match.
    return key.has_folder_key_folder() && key.folder_key_folder().has_folder_id() &&
           key.has_folder_key_user() && key.folder_key_user().has_user_id() &&
           named(request.has_folder_key_folder_id(), request.folder_key_folder_id(),
                 key.folder_key_folder().folder_id()) &&
           named(request.has_folder_key_user_id(), request.folder_key_user_id(),
                 key.folder_key_user().user_id());
}

bool ListsOnlyAnswers(const vuka::data::SelectDocumentRequest &request,
                      const vuka::data::SelectDocumentReply &reply)
{
    // The types of the request and the listed record select the Answers() overload.
    return allAnswer(request, reply.document());
}

bool ListsOnlyAnswers(const vuka::data::SelectMessageRequest &request,
                      const vuka::data::SelectMessageReply &reply)
{
    return allAnswer(request, reply.message());
}

bool ListsOnlyAnswers(const vuka::data::SelectUserGroupRequest &request,
                      const vuka::data::SelectUserGroupReply &reply)
{
    return allAnswer(request, reply.user_group());
}

bool ListsOnlyAnswers(const vuka::data::SelectDocumentKeyRequest &request,
                      const vuka::data::SelectDocumentKeyReply &reply)
{
    return allAnswer(request, reply.document_key());
}

bool ListsOnlyAnswers(const vuka::data::SelectFolderKeyRequest &request,
                      const vuka::data::SelectFolderKeyReply &reply)
{
    // True means that no listed key is foreign to the request, not that a key was found.
    return allAnswer(request, reply.folder_key());
}

} // namespace storedrecord
