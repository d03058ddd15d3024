// The service router's audit hook: client-side actions stop at the router as
// audit events; the 21 audited server replies raise their audit event on the
// executive bus just before the reply; every other message passes unchanged.
#include "product/client/component/servicerouter.h"

#include <QCoreApplication>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/lib/registry.h"
#include "gui/componentjoin.h"
#include "gui/connector.h"
#include "network/operationtable.h"
#include "product/client/component/executiveconnector.h"
#include "product/client/component/serviceconnector.h"
#include "support/acelogrecorder.h"
#include "support/client/busrecorder.h"
#include "support/client/clienttest.h"
#include "user3.pb.h"

namespace {

class ServiceRouterAuditTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        bus::joinBetween(&m_router, &m_service, &m_executive);
        // Requests the router passes down; events and replies it passes up.
        bus::joinAbove(&m_belowRouter, &m_service);
        bus::joinBelow(&m_aboveRouter, &m_executive);
        setAudits(0xFFFFFFFFu);
        // A record names the product's version, as start-up sets it.
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    }

    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(m_version);
        ClientTest::TearDown();
    }

    static void setAudits(quint32 audits)
    {
        vuka::data::User user;
        user.set_user_id(42);
        user.set_user_first_name("Jane");
        user.set_user_last_name("Doe");
        user.mutable_user_security_descriptor()->set_audits(audits);
        Registry::instance().setUser(user);
    }

    ServiceConnector m_service;
    ServiceRouter m_router;
    ExecutiveConnector m_executive;
    BusRecorder m_belowRouter;
    BusRecorder m_aboveRouter;
    QString m_version;
};

// Whether, and under which kind, a request or a reply is audited is the
// operation table's; the router must follow it for every major.
TEST_F(ServiceRouterAuditTest, ClientActionsStopAtTheRouterAsAuditEvents)
{
    int audited = 0;
    for (int major = -100; major <= 100; ++major) {
        const std::optional<common::Operation> operation = common::findOperation(major);
        if (!operation || !operation->auditKind || operation->road != common::Road::ClientOnly)
            continue;
        SCOPED_TRACE(major);
        ++audited;
        m_aboveRouter.clear();
        AceLogRecorder log;
        emit m_executive.deliverRequest(major, 1, std::string());
        EXPECT_TRUE(m_belowRouter.empty());
        ASSERT_EQ(1u, m_aboveRouter.size());
        EXPECT_EQ("event", m_aboveRouter[0].kind);
        EXPECT_EQ(-32, m_aboveRouter[0].majorOpcode);
        EXPECT_EQ(int(*operation->auditKind), m_aboveRouter[0].minorOpcode);
        EXPECT_FALSE(log.contains("check failed")) << log.all();
    }
    EXPECT_EQ(10, audited);
}

TEST_F(ServiceRouterAuditTest, OtherRequestsPassDownUnchanged)
{
    for (int major : {-26, -11, -22, 3, 41, 57}) {
        SCOPED_TRACE(major);
        m_belowRouter.clear();
        emit m_executive.deliverRequest(major, -35, "body");
        ASSERT_EQ(1u, m_belowRouter.size());
        EXPECT_EQ(major, m_belowRouter[0].majorOpcode);
        EXPECT_EQ(-35, m_belowRouter[0].minorOpcode);
        EXPECT_EQ("body", m_belowRouter[0].request);
        EXPECT_TRUE(m_aboveRouter.empty());
    }
}

TEST_F(ServiceRouterAuditTest, AuditedRepliesRaiseTheirEventFirstWhateverTheErrorPair)
{
    int audited = 0;
    for (int major = -100; major <= 100; ++major) {
        const std::optional<common::Operation> operation = common::findOperation(major);
        if (!operation || !operation->auditKind || operation->road == common::Road::ClientOnly)
            continue;
        ++audited;
        for (int majorErcode : {0, 63}) {
            SCOPED_TRACE(std::to_string(major) + " with error " + std::to_string(majorErcode));
            m_aboveRouter.clear();
            AceLogRecorder log;
            emit m_service.deliverReply(major, -35, std::string(), majorErcode, majorErcode ? 2 : 0, "reply");
            ASSERT_EQ(2u, m_aboveRouter.size());
            EXPECT_EQ("event", m_aboveRouter[0].kind);
            EXPECT_EQ(-32, m_aboveRouter[0].majorOpcode);
            EXPECT_EQ(int(*operation->auditKind), m_aboveRouter[0].minorOpcode);
            EXPECT_EQ("reply", m_aboveRouter[1].kind);
            EXPECT_EQ(major, m_aboveRouter[1].majorOpcode);
            EXPECT_EQ(-35, m_aboveRouter[1].minorOpcode);
            EXPECT_EQ("reply", m_aboveRouter[1].reply);
            EXPECT_FALSE(log.contains("check failed")) << log.all();
        }
    }
    EXPECT_EQ(21, audited);
}

TEST_F(ServiceRouterAuditTest, OtherRepliesAndEventsPassUpWithoutAnAuditEvent)
{
    for (int major : {43, 40, 20, 39, 72, -26, -53}) {
        SCOPED_TRACE(major);
        m_aboveRouter.clear();
        emit m_service.deliverReply(major, 1, std::string(), 0, 0, "reply");
        ASSERT_EQ(1u, m_aboveRouter.size());
        EXPECT_EQ("reply", m_aboveRouter[0].kind);
    }
    m_aboveRouter.clear();
    emit m_service.deliverEvent(-3, 1, std::string());
    ASSERT_EQ(1u, m_aboveRouter.size());
    EXPECT_EQ("event", m_aboveRouter[0].kind);
    EXPECT_EQ(-3, m_aboveRouter[0].majorOpcode);
}

// The record follows the user's audit settings (a log-on is always recorded);
// the event goes up either way.
TEST_F(ServiceRouterAuditTest, AuditEventCarriesTheRecordOnlyWhenTheUserAuditsIt)
{
    emit m_service.deliverReply(3, 1, std::string(), 63, 2, std::string());
    ASSERT_EQ(2u, m_aboveRouter.size());
    EXPECT_EQ(0u, m_aboveRouter[0].reply.find("CEF:0")) << m_aboveRouter[0].reply;
    EXPECT_NE(std::string::npos, m_aboveRouter[0].reply.find("outcome=failure")) << m_aboveRouter[0].reply;

    setAudits(0);
    m_aboveRouter.clear();
    emit m_service.deliverReply(44, 1, std::string(), 0, 0, std::string());
    emit m_executive.deliverRequest(-20, 1, std::string());
    ASSERT_EQ(3u, m_aboveRouter.size());
    EXPECT_EQ(-39, m_aboveRouter[0].minorOpcode);
    EXPECT_EQ("", m_aboveRouter[0].reply);
    EXPECT_EQ(-35, m_aboveRouter[2].minorOpcode);
    EXPECT_EQ("", m_aboveRouter[2].reply);
}

} // namespace
