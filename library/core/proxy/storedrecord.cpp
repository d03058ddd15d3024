#include "core/proxy/storedrecord.h"

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "usergroup3.pb.h"

namespace storedrecord {

// A document has a name, a message its sender, a group its owner and a key
// its record and grantee: a record read without them is not one the server
// stores, whatever id it carries.

bool Answers(const vuka::data::SelectDocumentRequest &request, const vuka::data::Document &document)
{
    return document.has_document_id() && document.document_id() == request.document_id() &&
           document.has_document_name();
}

bool Answers(const vuka::data::SelectMessageRequest &request, const vuka::data::Message &message)
{
    return message.has_message_id() && message.message_id() == request.message_id() &&
           message.has_message_user_id();
}

bool Answers(const vuka::data::SelectUserGroupRequest &request, const vuka::data::UserGroup &group)
{
    return group.has_user_group_group_id() && group.user_group_group_id() == request.user_group_group_id() &&
           group.has_user_group_user_id();
}

bool Answers(const vuka::data::SelectDocumentKeyRequest &request, const vuka::data::DocumentKey &key)
{
    return key.has_document_key_document() && key.document_key_document().has_document_id() &&
           key.document_key_document().document_id() == request.document_key_document_id() &&
           key.has_document_key_user() && key.document_key_user().has_user_id();
}

bool Answers(const vuka::data::SelectFolderKeyRequest &request, const vuka::data::FolderKey &key)
{
    return key.has_folder_key_folder() && key.folder_key_folder().has_folder_id() &&
           key.folder_key_folder().folder_id() == request.folder_key_folder_id() &&
           key.has_folder_key_user() && key.folder_key_user().has_user_id();
}

} // namespace storedrecord
