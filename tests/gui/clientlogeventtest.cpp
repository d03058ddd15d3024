/*
 * Checks the CEF records that ClientLogEvent builds on the client. The header takes its vendor and
 * product from QCoreApplication, and the extension takes its server and session pairs from the
 * static values of MessageDispatcher. The tests therefore set those values first and construct the
 * event afterwards, since constructing an event already looks up the server name. The resolver is
 * static too and is replaced to count the lookups.
 */
#include "gui/log/clientlogevent.h"

#include <climits>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "logeventtestfixture.h"
#include "network/messagedispatcher.h"

namespace {

// The three fields land behind the version in the header, giving "|1|authenticate user|4|".
class KindedEvent : public ClientLogEvent
{
public:
    KindedEvent()
    {
        m_cefDeviceEventClassId = 1;
        m_cefName = "authenticate user";
        m_cefSeverity = static_cast<cef::Severity>(4);
    }
};

} // namespace

TEST_F(LogEventTest, ClientHeaderComesFromTheApplication)
{
    KindedEvent event;
    const std::string expected = "CEF:0|" + QCoreApplication::organizationName().toStdString() + "|" +
                                 QCoreApplication::applicationName().toStdString() +
                                 "|1.0.0|1|authenticate user|4|";
    EXPECT_EQ(event.header(), expected);
}

TEST_F(LogEventTest, ServerAndSessionPairs)
{
    // Only a session id above zero yields externalId: 7 is written, while 0, -5 and INT_MIN leave
    // the pair out.
    const struct
    {
        const char *serverName;
        int port;
        int sessionId;
        std::string expected;
    } cases[] = {
        {ServerName, 4433, 7, "dpt=4433 dst=192.0.2.10 externalId=7 shost=audit-host spid=4242 suser=alice"},
        {ServerName, 4433, 0, "dpt=4433 dst=192.0.2.10 shost=audit-host spid=4242 suser=alice"},
        {ServerName, 4433, -5, "dpt=4433 dst=192.0.2.10 shost=audit-host spid=4242 suser=alice"},
        {ServerName, 4433, INT_MIN, "dpt=4433 dst=192.0.2.10 shost=audit-host spid=4242 suser=alice"},
        // A name that does not resolve costs both server pairs, not the record.
        {"nowhere.invalid", 4433, 7, "externalId=7 shost=audit-host spid=4242 suser=alice"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        MessageDispatcher::setServerName(c.serverName);
        MessageDispatcher::setServerPort(c.port);
        MessageDispatcher::setSessionId(c.sessionId);
        ClientLogEvent event;
        EXPECT_EQ(event.extension(), c.expected);
    }
}

TEST_F(LogEventTest, ServerNameIsResolvedOncePerName)
{
    std::vector<std::string> lookups;
    ClientLogEvent::setResolver([&lookups](const std::string &name, int) {
        lookups.push_back(name);
        return name == "other.example" ? std::string("198.51.100.7") : std::string(ServerAddress);
    });
    // The events are built and dropped without asking for the extension, so the single lookup
    // comes from construction alone.
    for (int i = 0; i < 3; ++i)
        ClientLogEvent event;
    EXPECT_EQ(lookups, std::vector<std::string>{ServerName});

    MessageDispatcher::setServerName("other.example");
    ClientLogEvent other;
    // Seven bars stand in for an empty CEF header in front of the extension.
    EXPECT_EQ(pairs("|||||||" + other.extension()).at("dst"), "198.51.100.7");
    MessageDispatcher::setServerName(ServerName);
    ClientLogEvent again;
    EXPECT_EQ(pairs("|||||||" + again.extension()).at("dst"), ServerAddress);
    // Going back to the first name adds no third lookup, so the answers for both names are kept,
    // not just the latest.
    EXPECT_EQ(lookups, (std::vector<std::string>{ServerName, "other.example"}));
}

TEST(ClientLogEventResolveTest, ResolvesAddressesAndRefusesNothing)
{
    EXPECT_EQ(ClientLogEvent::resolve("127.0.0.1", 4433), "127.0.0.1");
    EXPECT_EQ(ClientLogEvent::resolve("", 4433), "");
    // The top-level domain "invalid" is reserved and never resolves; the answer is then an empty
    // string.
    EXPECT_EQ(ClientLogEvent::resolve("name.invalid", 4433), "");
}
