#include "standinwizardpagetest.h"

#include "core/lib/registry.h"
#include "gui/rules/session.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "selectdocumentreply3.pb.h"
#include "support/client/clienttest.h"
#include "support/client/standintest.h"
#include "support/standindemodata.h"
#include "support/testkeys.h"

namespace {

std::string hashUserName(const std::string &name)
{
    return HashUserName(name);
}

std::string hashPassword(const std::string &password)
{
    return HashPassword(password);
}

} // namespace

// m_server and m_store are taken from m_standIn, so m_standIn has to be declared before them in
// the class.
StandInWizardPageTest::StandInWizardPageTest()
    : m_standIn(TestKeys::shared(), hashUserName, hashPassword)
    , m_server(m_standIn.server())
    , m_store(m_standIn.store())
    , m_sessionUserId(StandInDemoData::JaneId)
{
    // The user is read each time the server asks, so a later askAs() takes effect without
    // registering again.
    m_server.setSessionUser([this] { return m_sessionUserId.load(); });
}

// Changes the user on both sides, the server's session and the client's registry; setting just one
// would leave them disagreeing.
void StandInWizardPageTest::askAs(std::int32_t userId)
{
    m_sessionUserId = userId;
    Registry::instance().getUser().set_user_id(userId);
}

std::int32_t StandInWizardPageTest::documentOwner(std::int32_t documentId) const
{
    // An id the store doesn't hold gives 0 instead of a failure.
    const auto document = m_store.find<vuka::data::Document>(StandInStore::key(documentId));
    return document ? document->document_user_id() : 0;
}

std::int32_t StandInWizardPageTest::folderOwner(std::int32_t folderId) const
{
    const auto folder = m_store.find<vuka::data::Folder>(StandInStore::key(folderId));
    return folder ? folder->folder_user_id() : 0;
}

void StandInWizardPageTest::SetUp()
{
    WizardPageTest::SetUp();
    // The Cryptographer is shared by the whole process, so what an earlier test left in it has to
    // go before ShareSession() sets up this one.
    Cryptographer::instance()->clear();
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server.port());
    // Whoever the stand-in takes the requests to be from, they go out under
    // a live session only.
    ShareSession(m_server);
}

void StandInWizardPageTest::TearDown()
{
    // The base fixture is torn down while the server still runs.
    WizardPageTest::TearDown();
    m_server.stop();
    // A session a test logged on to goes with its stand-in.
    session::end();
}

void StandInWizardPageTest::serveRevisions(const std::vector<std::string> &sysStarts)
{
    // The handler runs long after this call has returned, so it keeps its own copy of the list.
    // Calling again replaces the reply for later requests.
    m_server.on<vuka::data::SelectDocumentRequest, vuka::data::SelectDocumentReply>(
        common::Opcode::SelectDocument, [sysStarts](const vuka::data::SelectDocumentRequest &request) {
            vuka::data::SelectDocumentReply reply;
            for (const std::string &start : sysStarts) {
                vuka::data::Document *row = reply.add_document();
                row->set_document_id(request.document_id());
                // Every stored version of a document has its name.
                row->set_document_name("Plan");
                // An empty string still yields a row, but one with no period set: three empty
                // strings give three rows without a start.
                if (!start.empty())
                    row->mutable_sys_period()->set_from(start);
            }
            return reply;
        });
}

std::vector<vuka::data::SelectDocumentRequest> StandInWizardPageTest::revisionRequests() const
{
    std::vector<vuka::data::SelectDocumentRequest> requests;
    for (const StandInServer::Received &received : m_server.requests()) {
        if (received.field(StandInServer::MajorOpcode) != common::Opcode::SelectDocument)
            continue;
        // A document look-up with another minor opcode fails the test, yet still counts in the
        // result.
        EXPECT_EQ(received.field(StandInServer::MinorOpcode), common::Opcode::SelectRevisions);
        EXPECT_TRUE(received.decrypted);
        requests.emplace_back();
        EXPECT_TRUE(requests.back().ParseFromString(received.plainBody));
    }
    return requests;
}

// Does nothing unless the failure made the server forget the session; then a new one is installed
// for the user last set by askAs().
void StandInWizardPageTest::recoverFrom(const ServerFailure &failure)
{
    if (ForgetsSession(failure))
        InstallStandInSession(m_standIn, m_sessionUserId);
}
