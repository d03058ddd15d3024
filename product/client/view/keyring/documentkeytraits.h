// How the keyring code reaches a document key: its reader and writer, the
// requests that insert, update and delete it, and the record it is granted
// on. The folder twin is FolderKeyTraits.
#pragma once

#include <vector>

#include "core/proxy/documentkeyopener.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/securitydescriptorproxy.h"
#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "documentkey3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "network/codes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

struct DocumentKeyTraits
{
    using Key = vuka::data::DocumentKey;
    using Reader = DocumentKeyReader;
    using Writer = DocumentKeyWriter;
    using Permission = DocumentKeyProxy::Permission;
    using InsertRequest = vuka::data::InsertDocumentKeyRequest;
    using InsertReply = vuka::data::InsertDocumentKeyReply;
    using UpdateRequest = vuka::data::UpdateDocumentKeyRequest;
    using UpdateReply = vuka::data::UpdateDocumentKeyReply;
    using DeleteRequest = vuka::data::DeleteDocumentKeyRequest;
    using DeleteReply = vuka::data::DeleteDocumentKeyReply;
    // The deletion of the record the keys are granted on.
    using DeleteRecordRequest = vuka::data::DeleteDocumentRequest;
    using DeleteRecordReply = vuka::data::DeleteDocumentReply;

    // The keys a user holds, as the key list asks for them.
    using SelectRequest = vuka::data::SelectDocumentKeyRequest;
    using SelectReply = vuka::data::SelectDocumentKeyReply;
    using Opener = DocumentKeyOpener;
    static constexpr int SelectOpcode = common::Opcode::SelectDocumentKey;
    static constexpr int RefreshTag = common::Opcode::RefreshDocumentKeys;

    static constexpr int InsertOpcode = common::Opcode::InsertDocumentKey;
    static constexpr int UpdateOpcode = common::Opcode::UpdateDocumentKey;
    static constexpr int DeleteOpcode = common::Opcode::DeleteDocumentKey;
    static constexpr int DeleteRecordOpcode = common::Opcode::DeleteDocument;
    // What the keyring changes in a key, laid over the key as the server
    // holds it: the conditions, and the revision the key grants.
    static const std::vector<int> &changedFields()
    {
        static const std::vector<int> fields{Key::kDocumentKeySecurityDescriptorFieldNumber,
                                             Key::kDocumentKeyDocumentRevisionFieldNumber};
        return fields;
    }

    static Writer writer(Key &key) { return Writer(key, Writer::InitializationNone); }
    static const vuka::data::SecurityDescriptor &descriptor(const Key &key)
    {
        return key.document_key_security_descriptor();
    }
    // Whether `changed` leaves `key` as it is in what the keyring changes.
    static bool unchanged(const Key &changed, const Key &key)
    {
        return descriptor(changed) == descriptor(key) &&
               changed.document_key_document_revision() == key.document_key_document_revision();
    }
    static int recordId(const Key &key) { return Reader(key).documentId(); }
    static int recordIdInRecord(const Key &key)
    {
        return key.has_document_key_document() ? key.document_key_document().document_id() : 0;
    }

    static const Key &key(const InsertRequest &request) { return request.document_key(); }
    static void setKey(InsertRequest &request, const Key &key) { *request.mutable_document_key() = key; }
    static const Key &key(const UpdateRequest &request) { return request.document_key(); }
    static void setKey(UpdateRequest &request, const Key &key) { *request.mutable_document_key() = key; }

    static void setDeleted(DeleteRequest &request, int recordId, int userId)
    {
        request.set_document_key_document_id(recordId);
        request.set_document_key_user_id(userId);
    }
    static int deletedRecordId(const DeleteRequest &request) { return request.document_key_document_id(); }
    static int deletedUserId(const DeleteRequest &request) { return request.document_key_user_id(); }
    static void setHolder(SelectRequest &request, int userId) { request.set_document_key_user_id(userId); }
    // Every key granted on the record, as its keyring lists them.
    static void setRecord(SelectRequest &request, int recordId)
    {
        request.set_document_key_document_id(recordId);
    }
    static const auto &keys(const SelectReply &reply) { return reply.document_key(); }

    static int deletedRecordId(const DeleteRecordRequest &request) { return request.document_id(); }
};
