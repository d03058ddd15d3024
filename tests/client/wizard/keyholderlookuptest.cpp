// The stand-in's answer to the key holder look-ups of the key user pages,
// over the direct road: the keys of the one document or folder asked for,
// narrowed to one user when the request names one.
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

TEST_F(KeyHolderLookUpTest, DocumentKeysOfTheOneDocument)
{
    struct Row
    {
        std::int32_t documentId;
        std::int32_t userId; // 0: any holder
        std::vector<std::int32_t> holders;
    };
    // A user in the request narrows the answer to that user's key.
    const Row rows[] = {
        {D::RichardDocumentIds[0], 0, {D::JaneId}},
        {D::RichardDocumentIds[3], 0, {D::JaneId}},
        {D::PlanDocumentId, 0, {}},
        {D::RichardDocumentIds[0], D::JaneId, {D::JaneId}},
        {D::RichardDocumentIds[0], D::RichardId, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.documentId << " user " << row.userId);
        // Asked by the user the request names, else by the owner, who
        // alone sees every holder.
        askAs(row.userId != 0 ? row.userId : documentOwner(row.documentId));
        vd::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(row.documentId);
        if (row.userId != 0)
            request.set_document_key_user_id(row.userId);
        EXPECT_EQ(documentKeyHolders(request), row.holders);
    }
}

TEST_F(KeyHolderLookUpTest, FolderKeysOfTheOneFolder)
{
    struct Row
    {
        std::int32_t folderId;
        std::int32_t userId; // 0: any holder
        std::vector<std::int32_t> holders;
    };
    // A user in the request narrows the answer to that user's key.
    const Row rows[] = {
        {D::RichardFolderIds[0], 0, {D::JaneId}},
        {D::RichardFolderIds[2], 0, {D::JaneId}},
        {D::ProjectsFolderId, 0, {}},
        {D::RichardFolderIds[0], D::JaneId, {D::JaneId}},
        {D::RichardFolderIds[0], D::RichardId, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.folderId << " user " << row.userId);
        askAs(row.userId != 0 ? row.userId : folderOwner(row.folderId));
        vd::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(row.folderId);
        if (row.userId != 0)
            request.set_folder_key_user_id(row.userId);
        EXPECT_EQ(folderKeyHolders(request), row.holders);
    }
}
