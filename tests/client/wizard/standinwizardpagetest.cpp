#include "standinwizardpagetest.h"

#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"

void StandInWizardPageTest::SetUp()
{
    WizardPageTest::SetUp();
    Cryptographer::instance()->clear();
    m_server.start();
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server.port());
}

void StandInWizardPageTest::TearDown()
{
    WizardPageTest::TearDown();
    m_server.stop();
}

void StandInWizardPageTest::serveRevisions(const std::vector<std::string> &sysStarts)
{
    // Registered anew, since a test may have put another handler in its place.
    m_revisions = std::make_unique<StandInRevisions>(m_server);
    m_revisions->setRevisions(sysStarts);
}

std::vector<vuka::data::SelectDocumentRequest> StandInWizardPageTest::revisionRequests() const
{
    std::vector<vuka::data::SelectDocumentRequest> requests;
    for (const StandInServer::Received &received : m_server.requests()) {
        if (received.field(StandInServer::MajorOpcode) != common::Opcode::SelectDocument)
            continue;
        EXPECT_EQ(received.field(StandInServer::MinorOpcode), common::Opcode::SelectRevisions);
        EXPECT_TRUE(received.decrypted);
        requests.emplace_back();
        EXPECT_TRUE(requests.back().ParseFromString(received.plainBody));
    }
    return requests;
}
