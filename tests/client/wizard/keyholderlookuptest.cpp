// The stand-in's answer to the key holder look-ups of the key user pages,
// over the direct road: the keys of the one document or folder asked for,
// and nothing for a request that filters on anything else as well.
#include <gtest/gtest.h>

#include <vector>

#include "network/codes.h"
#include "network/directexchange.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "standinwizardpagetest.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
namespace vd = vuka::data;

class KeyHolderLookUpTest : public StandInWizardPageTest
{
protected:
    std::vector<std::int32_t> documentKeyHolders(const vd::SelectDocumentKeyRequest &request)
    {
        vd::SelectDocumentKeyReply reply;
        bool noError = false;
        EXPECT_TRUE(network::DirectExchange(common::Opcode::SelectDocumentKey, request, reply, &noError));
        EXPECT_TRUE(noError);
        std::vector<std::int32_t> holders;
        for (const vd::DocumentKey &key : reply.document_key())
            holders.push_back(key.document_key_user().user_id());
        return holders;
    }

    std::vector<std::int32_t> folderKeyHolders(const vd::SelectFolderKeyRequest &request)
    {
        vd::SelectFolderKeyReply reply;
        bool noError = false;
        EXPECT_TRUE(network::DirectExchange(common::Opcode::SelectFolderKey, request, reply, &noError));
        EXPECT_TRUE(noError);
        std::vector<std::int32_t> holders;
        for (const vd::FolderKey &key : reply.folder_key())
            holders.push_back(key.folder_key_user().user_id());
        return holders;
    }
};

} // namespace

TEST_F(KeyHolderLookUpTest, DocumentKeysOfTheOneDocumentOnly)
{
    struct Row
    {
        std::int32_t documentId;
        bool alsoByUser;
        std::vector<std::int32_t> holders;
    };
    const Row rows[] = {
        {D::RichardDocumentIds[0], false, {D::JaneId}},
        {D::RichardDocumentIds[3], false, {D::JaneId}},
        {D::PlanDocumentId, false, {}},
        {D::RichardDocumentIds[0], true, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.documentId << (row.alsoByUser ? " and a user" : ""));
        vd::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(row.documentId);
        if (row.alsoByUser)
            request.set_document_key_user_id(D::JaneId);
        EXPECT_EQ(documentKeyHolders(request), row.holders);
    }
}

TEST_F(KeyHolderLookUpTest, FolderKeysOfTheOneFolderOnly)
{
    struct Row
    {
        std::int32_t folderId;
        bool alsoByUser;
        std::vector<std::int32_t> holders;
    };
    const Row rows[] = {
        {D::RichardFolderIds[0], false, {D::JaneId}},
        {D::RichardFolderIds[2], false, {D::JaneId}},
        {D::ProjectsFolderId, false, {}},
        {D::RichardFolderIds[0], true, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.folderId << (row.alsoByUser ? " and a user" : ""));
        vd::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(row.folderId);
        if (row.alsoByUser)
            request.set_folder_key_user_id(D::JaneId);
        EXPECT_EQ(folderKeyHolders(request), row.holders);
    }
}
