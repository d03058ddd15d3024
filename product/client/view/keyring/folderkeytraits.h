// How the keyring code reaches a folder key: its reader and writer, the
// requests that insert, update and delete it, and the record it is granted
// on. The document twin is DocumentKeyTraits.
#pragma once

#include <vector>

#include "core/proxy/folderkeyopener.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/securitydescriptorproxy.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "folderkey3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "network/codes.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

struct FolderKeyTraits
{
    using Key = vuka::data::FolderKey;
    using Reader = FolderKeyReader;
    using Writer = FolderKeyWriter;
    using Permission = FolderKeyProxy::Permission;
    using InsertRequest = vuka::data::InsertFolderKeyRequest;
    using InsertReply = vuka::data::InsertFolderKeyReply;
    using UpdateRequest = vuka::data::UpdateFolderKeyRequest;
    using UpdateReply = vuka::data::UpdateFolderKeyReply;
    using DeleteRequest = vuka::data::DeleteFolderKeyRequest;
    // The server answers a folder-key deletion without a reply message.
    using DeleteReply = void;
    using DeleteRecordRequest = vuka::data::DeleteFolderRequest;
    using DeleteRecordReply = vuka::data::DeleteFolderReply;

    // The keys a user holds, as the key list asks for them.
    using SelectRequest = vuka::data::SelectFolderKeyRequest;
    using SelectReply = vuka::data::SelectFolderKeyReply;
    using Opener = FolderKeyOpener;
    static constexpr int SelectOpcode = common::Opcode::SelectFolderKey;
    static constexpr int RefreshTag = common::Opcode::RefreshFolderKeys;

    static constexpr int InsertOpcode = common::Opcode::InsertFolderKey;
    static constexpr int UpdateOpcode = common::Opcode::UpdateFolderKey;
    static constexpr int DeleteOpcode = common::Opcode::DeleteFolderKey;
    static constexpr int DeleteRecordOpcode = common::Opcode::DeleteFolder;
    // What the keyring changes in a key, laid over the key as the server
    // holds it: everything a folder key's owner changes lies in its
    // conditions.
    static const std::vector<int> &changedFields()
    {
        static const std::vector<int> fields{Key::kFolderKeySecurityDescriptorFieldNumber};
        return fields;
    }

    static Writer writer(Key &key) { return Writer(key); }
    static const vuka::data::SecurityDescriptor &descriptor(const Key &key)
    {
        return key.folder_key_security_descriptor();
    }
    // Whether `changed` leaves `key` as it is in what the keyring changes.
    static bool unchanged(const Key &changed, const Key &key)
    {
        return descriptor(changed) == descriptor(key);
    }
    static int recordId(const Key &key) { return Reader(key).folderId(); }
    static int recordIdInRecord(const Key &key)
    {
        return key.has_folder_key_folder() ? key.folder_key_folder().folder_id() : 0;
    }

    static const Key &key(const InsertRequest &request) { return request.folder_key(); }
    static void setKey(InsertRequest &request, const Key &key) { *request.mutable_folder_key() = key; }
    static const Key &key(const UpdateRequest &request) { return request.folder_key(); }
    static void setKey(UpdateRequest &request, const Key &key) { *request.mutable_folder_key() = key; }

    static void setDeleted(DeleteRequest &request, int recordId, int userId)
    {
        request.set_folder_key_folder_id(recordId);
        request.set_folder_key_user_id(userId);
    }
    static int deletedRecordId(const DeleteRequest &request) { return request.folder_key_folder_id(); }
    static int deletedUserId(const DeleteRequest &request) { return request.folder_key_user_id(); }
    static void setHolder(SelectRequest &request, int userId) { request.set_folder_key_user_id(userId); }
    // Every key granted on the record, as its keyring lists them.
    static void setRecord(SelectRequest &request, int recordId)
    {
        request.set_folder_key_folder_id(recordId);
    }
    static const auto &keys(const SelectReply &reply) { return reply.folder_key(); }

    static int deletedRecordId(const DeleteRecordRequest &request) { return request.folder_id(); }
};
