#include "support/standinupdates.h"

#include <algorithm>
#include <memory>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "documentwebpage3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "support/standinoperations.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

namespace vd = vuka::data;

namespace {

using O = StandInOperations;

} // namespace

// Every update request a client sends, by the codes it travels with. The
// identifying fields of a record never change: they name the row.
const std::vector<StandInUpdates::Kind> &StandInUpdates::kinds()
{
    static const std::vector<Kind> table{
        // A grantee's first opening clears the key's new mark; the owner's
        // keyring changes the conditions and the revision the key grants.
        {O::UpdateDocumentKey, OpenDocumentKey, {vd::DocumentKey::kDocumentKeyPropertiesFieldNumber}},
        {O::UpdateDocumentKey,
         Default,
         {vd::DocumentKey::kDocumentKeySecurityDescriptorFieldNumber,
          vd::DocumentKey::kDocumentKeySecurityDescriptorPasswordLengthFieldNumber,
          vd::DocumentKey::kDocumentKeyDocumentRevisionFieldNumber}},
        // The editor's save, and the browser's rename, redescription and move.
        {O::UpdateDocument,
         Default,
         {vd::Document::kDocumentBodyFieldNumber, vd::Document::kDocumentBodyFormatFieldNumber}},
        {O::UpdateDocument,
         SaveAndClose,
         {vd::Document::kDocumentBodyFieldNumber, vd::Document::kDocumentBodyFormatFieldNumber}},
        {O::UpdateDocument, RenameDocument, {vd::Document::kDocumentNameFieldNumber}},
        {O::UpdateDocument, RedescribeDocument, {vd::Document::kDocumentDescriptionFieldNumber}},
        {O::UpdateDocument, MoveDocument, {vd::Document::kDocumentFolderIdFieldNumber}},
        {O::UpdateDocumentWebpage, Default, {vd::DocumentWebpage::kDocumentWebpageDescriptionFieldNumber}},
        {O::UpdateFolderKey,
         Default,
         {vd::FolderKey::kFolderKeySecurityDescriptorFieldNumber,
          vd::FolderKey::kFolderKeySecurityDescriptorPasswordLengthFieldNumber}},
        {O::UpdateFolder, RenameFolder, {vd::Folder::kFolderNameFieldNumber}},
        {O::UpdateFolder, RedescribeFolder, {vd::Folder::kFolderDescriptionFieldNumber}},
        {O::UpdateFolder, MoveFolder, {vd::Folder::kFolderParentIdFieldNumber}},
        {O::UpdateMessageFolder, Default, {vd::MessageFolder::kMessageFolderNameFieldNumber}},
        // The sender's save (the gateway stamps its time) and permissions,
        // and her move of her own copy.
        {O::UpdateMessage,
         Default,
         {vd::Message::kMessageSubjectFieldNumber, vd::Message::kMessageBodyFieldNumber,
          vd::Message::kMessageBodyFormatFieldNumber, vd::Message::kMessageSecurityDescriptorFieldNumber,
          vd::Message::kMessageModificationDateFieldNumber}},
        {O::UpdateMessage, MoveMessage, {vd::Message::kMessageFolderIdFieldNumber}},
        // An addressee's read mark, and her move of her copy.
        {O::UpdateMessageUser, Default, {vd::Message::kMessageUserPropertiesFieldNumber}},
        {O::UpdateMessageUser, MoveMessage, {vd::Message::kMessageUserMessageFolderIdFieldNumber}},
        {O::UpdateUserGroup,
         Default,
         {vd::UserGroup::kUserGroupNameFieldNumber, vd::UserGroup::kUserGroupDescriptionFieldNumber}},
        // The user options; a new password goes into the account's password
        // record instead (StandInStore::setPasswordRecord).
        {O::UpdateUser, Default, {vd::User::kUserPropertiesFieldNumber}},
    };
    return table;
}

const StandInUpdates::Kind *StandInUpdates::find(std::int32_t majorOpcode, std::int32_t minorOpcode)
{
    const std::vector<Kind> &table = kinds();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Kind &kind) {
        return kind.majorOpcode == majorOpcode && kind.minorOpcode == minorOpcode;
    });
    return found == table.end() ? nullptr : &*found;
}

bool StandInUpdates::updates(std::int32_t majorOpcode)
{
    const std::vector<Kind> &table = kinds();
    return std::any_of(table.begin(), table.end(),
                       [majorOpcode](const Kind &kind) { return kind.majorOpcode == majorOpcode; });
}

void StandInUpdates::apply(const Kind &kind, const google::protobuf::Message &sent,
                           google::protobuf::Message &stored)
{
    const google::protobuf::Descriptor *descriptor = sent.GetDescriptor();
    const google::protobuf::Reflection *reflection = sent.GetReflection();
    const auto named = [&kind](const google::protobuf::FieldDescriptor *field) {
        return std::find(kind.fields.begin(), kind.fields.end(), field->number()) != kind.fields.end();
    };
    // The named fields of `sent` alone, laid over a record that no longer
    // holds them: a sub-record is replaced whole, not merged.
    std::unique_ptr<google::protobuf::Message> changes(sent.New());
    changes->CopyFrom(sent);
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = descriptor->field(i);
        if (!named(field))
            reflection->ClearField(changes.get(), field);
        else if (reflection->HasField(sent, field))
            reflection->ClearField(&stored, field);
    }
    stored.MergeFrom(*changes);
}
