// The dispatcher against the stand-in server: every outcome of one exchange,
// the session id it carries forward, time-outs and the port rules.
#include "network/messagedispatcher.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "network/actiondeadline.h"
#include "network/commandreply.h"
#include "network/messagechannel.h"
#include "network/sessionended.h"
#include "security/cryptographer.h"
#include "support/acelogrecorder.h"
#include "support/refusingport.h"
#include "support/scriptedpeer.h"
#include "support/standinserver.h"

namespace {
using Misbehaviour = StandInServer::Misbehaviour;
using Clock = std::chrono::steady_clock;

const StandInServer::Key kKey = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17,
                                 0x28, 0x39, 0x4A, 0x5B, 0x6C, 0x7D, 0x8E, 0x9F};
const char *const kKeyHex = "A0B1C2D3E4F5061728394A5B6C7D8E9F";
// The live session the fixture installs, as a log-on would.
constexpr int kSessionId = 5150;

unsigned char *sessionKey()
{
    return Cryptographer::instance()->getEkey();
}

class MessageDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::seconds(5));
        std::memcpy(sessionKey(), kKey.data(), kKey.size());
        m_server.setSessionKey(kKey);
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        installSession(kSessionId);
    }

    // A live session with this id, under the fixture's key, that the server
    // answers for.
    void installSession(int sessionId)
    {
        MessageDispatcher::setSessionId(DbId::m_NullId);
        std::memcpy(sessionKey(), kKey.data(), kKey.size());
        MessageDispatcher::setSessionId(sessionId);
        m_server.setSessionId(sessionId);
    }

    void TearDown() override
    {
        m_server.stop();
        std::memset(sessionKey(), 0, kKey.size());
        MessageDispatcher::setSessionId(DbId::m_NullId);
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    }

    void answerWith(int major, int minor, const std::string &body)
    {
        m_server.setHandler(41, [=](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{major, minor, body};
        });
    }

    StandInServer m_server;
};

TEST_F(MessageDispatcherTest, EveryOutcomeOfOneExchange)
{
    const std::string secretRequest = "request text that stays private";
    const std::string secretReply = "reply text that stays private, long enough to cut";
    // Declared longer than any reply: it came, but cannot be read.
    const std::string &unreadable = commandreply::UnreadableBody();
    const struct
    {
        const char *name;
        Misbehaviour misbehaviour;
        int sentMajor, sentMinor;
        bool result;
        int major, minor;
        const std::string *reply; // null for none
    } cases[] = {
        {"decrypted", Misbehaviour::None, 0, 0, true, 0, 0, &secretReply},
        {"error reply decrypts", Misbehaviour::None, 63, 1, true, 63, 0, &secretReply},
        {"big-endian reply", Misbehaviour::ByteSwappedHeader, 0, 1, true, 0, 0, &secretReply},
        {"short header", Misbehaviour::CloseAfter79HeaderBytes, 0, 0, false, 1, 1, nullptr},
        {"block cut short", Misbehaviour::CutCodeBlock, 63, 2, false, 63, 2, nullptr},
        {"tag rejected", Misbehaviour::WrongKey, 0, 0, false, 1, 1, nullptr},
        {"plain body refused", Misbehaviour::PlainBodyWithoutCipher, 5, 1, false, 5, 0, nullptr},
        {"IV length not 16", Misbehaviour::IvecLength12, 0, 0, false, 1, 1, nullptr},
        {"tag length not 16", Misbehaviour::AtagLength20, 0, 0, false, 1, 1, nullptr},
        {"code length 2^32-1", Misbehaviour::OversizedCodeLength, 0, 0, true, 0, 0, &unreadable},
        {"blocks of 3 GiB", Misbehaviour::OversizedTotal, 0, 0, true, 0, 0, &unreadable},
        {"no answer", Misbehaviour::Silence, 0, 0, false, 1, 1, nullptr},
    };
    MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(300));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.sentMajor, c.sentMinor, secretReply);
        m_server.setMisbehaviour(c.misbehaviour);
        installSession(2222);
        AceLogRecorder log;

        MessageDispatcher dispatcher(41, -38, secretRequest);
        const auto started = Clock::now();
        EXPECT_EQ(c.result, dispatcher.dispatch());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_EQ(c.major == 0 && c.minor == 0, dispatcher.noEr());
        EXPECT_EQ(c.reply ? *c.reply : std::string(), dispatcher.getReply());
        // No outcome of the exchange itself ends the session.
        EXPECT_EQ(2222, MessageDispatcher::getSessionId());
        // Failures are logged, but never with a body or the key.
        const std::string logged = log.all();
        EXPECT_EQ(std::string::npos, logged.find(secretRequest));
        EXPECT_EQ(std::string::npos, logged.find("stays private"));
        EXPECT_EQ(std::string::npos, logged.find(kKeyHex));
    }
}

// An exchange outside the session goes to the server named for it, under the
// all-zero key and the null session id, and leaves the client's server and
// session as they were, whatever its reply says; a server that cannot read it
// says nothing about the session.
TEST_F(MessageDispatcherTest, AnExchangeOutsideTheSessionLeavesTheSessionAlone)
{
    StandInServer other;
    other.readUnderZeroKey(73);
    other.setSessionId(9999);
    other.start();
    MessageDispatcher::setServerName("localhost.invalid");
    MessageDispatcher::setServerPort(4000);
    MessageDispatcher::setSessionId(1111);
    int endings = 0;
    network::SetSessionEndedObserver([&endings] { ++endings; });
    const struct
    {
        const char *name;
        int major;
        bool readable;
    } cases[] = {{"read and answered", 0, true}, {"not read", 81, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        other.setHandler(73, [&c](const std::string &body, const StandInServer::Received &) {
            return StandInServer::Reply{c.major, 0, body};
        });
        if (!c.readable)
            other.forgetSessionNext(73);
        MessageDispatcher dispatcher(73, 1, std::string("verify"),
                                     SessionlessServer{"127.0.0.1", other.port()});
        EXPECT_TRUE(dispatcher.dispatch());
        const StandInServer::Received sent = other.requests().back();
        EXPECT_EQ(DbId::m_NullId, sent.field(StandInServer::SessionId));
        EXPECT_TRUE(sent.decrypted);
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.readable ? "verify" : "", dispatcher.getReply());
        EXPECT_EQ("localhost.invalid", MessageDispatcher::getServerName());
        EXPECT_EQ(4000, MessageDispatcher::getServerPort());
        EXPECT_EQ(1111, MessageDispatcher::getSessionId());
        EXPECT_EQ(0, std::memcmp(sessionKey(), kKey.data(), kKey.size()));
    }
    EXPECT_EQ(0, endings);
    EXPECT_TRUE(m_server.requests().empty());
    network::SetSessionEndedObserver(nullptr);
    other.stop();
}

// A reply is taken only for the operation it answers: one whose header names
// another comes as a reply that cannot be read, whatever pair it carries,
// naming what was wrong, and nothing of its body reaches the caller. A body
// the server sent that reads as such a reply names nothing.
TEST_F(MessageDispatcherTest, AReplyNamingAnotherOperationCannotBeRead)
{
    using commandreply::Misfit;
    const std::string body = "the body of another operation's reply";
    const std::string &otherOperation = commandreply::UnreadableBody(Misfit::Operation);
    const struct
    {
        const char *name;
        std::optional<std::int32_t> repliedMajor;
        int sentMajor;
        const std::string *sent;
        int major;
        const std::string *reply;
    } cases[] = {
        {"its own operation", std::nullopt, 0, &body, 0, &body},
        {"its own operation with a failure", std::nullopt, 63, &body, 63, &body},
        {"another operation", 44, 0, &body, 0, &otherOperation},
        {"another operation with a failure", 44, 63, &body, 0, &otherOperation},
        {"its own operation, with the body of a refused reply", std::nullopt, 0, &otherOperation, 0,
         &commandreply::UnreadableBody()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setHandler(41, [&c](const std::string &, const StandInServer::Received &) {
            StandInServer::Reply reply{c.sentMajor, 0, *c.sent};
            reply.majorOpcode = c.repliedMajor;
            return reply;
        });
        MessageDispatcher dispatcher(41, 1, "x");
        EXPECT_TRUE(dispatcher.dispatch());
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(0, dispatcher.getMinorErcode());
        EXPECT_EQ(*c.reply, dispatcher.getReply());
    }
}

TEST_F(MessageDispatcherTest, ReplyWithoutCodeBlockIsAnEmptySuccess)
{
    answerWith(0, 0, "");
    MessageDispatcher dispatcher(41, 1, "x");
    EXPECT_TRUE(dispatcher.dispatch());
    EXPECT_TRUE(dispatcher.noEr());
    EXPECT_TRUE(dispatcher.getReply().empty());
}

TEST_F(MessageDispatcherTest, RequestTravelsUnderTheSessionKeyWithItsOpcodes)
{
    MessageDispatcher::setSessionId(4242);
    // The server answers for the session the request named.
    m_server.setSessionId(4242);
    MessageDispatcher dispatcher(41, -38, "select this");
    ASSERT_TRUE(dispatcher.dispatch());
    const auto received = m_server.requests().back();
    EXPECT_EQ(41, received.field(StandInServer::MajorOpcode));
    EXPECT_EQ(-38, received.field(StandInServer::MinorOpcode));
    EXPECT_EQ(4242, received.field(StandInServer::SessionId));
    EXPECT_TRUE(received.decrypted);
    EXPECT_EQ("select this", received.plainBody);
    EXPECT_TRUE(received.body.empty());
    // The default echo handler answered with the same bytes.
    EXPECT_EQ("select this", dispatcher.getReply());
}

TEST_F(MessageDispatcherTest, EmptyRequestIs112BytesWithoutCipherText)
{
    MessageDispatcher dispatcher(4, 1, "");
    ASSERT_TRUE(dispatcher.dispatch());
    const auto received = m_server.requests().back();
    EXPECT_EQ(112u, received.raw.size());
    EXPECT_EQ(0u, received.header[StandInServer::CodeLength]);
    EXPECT_EQ(std::string(16, '\0'), received.ivec);
    EXPECT_EQ(std::string(16, '\0'), received.atag);
}

TEST_F(MessageDispatcherTest, KeepsItsOwnCopyOfTheRequest)
{
    // The caller's string is gone before dispatch() runs.
    MessageDispatcher dispatcher(41, 1, std::string(300, 'q'));
    ASSERT_TRUE(dispatcher.dispatch());
    EXPECT_EQ(std::string(300, 'q'), m_server.requests().back().plainBody);
}

// Only a reply that decrypts and names the session the request went under
// leaves it live; one that names another ends it, and no request goes out
// after that until a log-on installs a session again.
TEST_F(MessageDispatcherTest, TheSessionHoldsUntilAReplyNamesAnother)
{
    installSession(500);
    const struct
    {
        Misbehaviour misbehaviour;
        int serverSession;
        int major;
        bool sent;
        int after;
    } steps[] = {
        {Misbehaviour::None, 500, 0, true, 500},
        {Misbehaviour::None, 500, 63, true, 500},    // an error reply that decrypts carries it on
        {Misbehaviour::WrongKey, 700, 0, true, 500}, // a reply that does not decrypt changes nothing
        {Misbehaviour::CutCodeBlock, 800, 0, true, 500},
        {Misbehaviour::None, 900, 0, true, DbId::m_NullId}, // one that names another session ends it
        {Misbehaviour::None, 500, 0, false, DbId::m_NullId},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.serverSession);
        m_server.setSessionId(step.serverSession);
        m_server.setMisbehaviour(step.misbehaviour);
        answerWith(step.major, 0, "reply");
        const std::size_t before = m_server.requests().size();
        MessageDispatcher dispatcher(41, 1, "q");
        dispatcher.dispatch();
        ASSERT_EQ(before + (step.sent ? 1 : 0), m_server.requests().size());
        if (step.sent) {
            EXPECT_EQ(500, m_server.requests().back().field(StandInServer::SessionId));
        }
        EXPECT_EQ(step.after, MessageDispatcher::getSessionId());
    }
}

// A session is a live id and a key together: with either cleared, as a
// log-off, a failed log-on or a session the server forgot leave them, a
// request under the session is not sent at all, so none of its bytes go out
// under the all-zero key or the null id.
TEST_F(MessageDispatcherTest, WithoutALiveSessionNothingIsWritten)
{
    const StandInServer::Key zeroKey{};
    const struct
    {
        const char *name;
        int sessionId;
        bool keyCleared;
    } cases[] = {
        {"null session id", DbId::m_NullId, false},
        {"all-zero key", 4711, true},
        {"both", DbId::m_NullId, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        installSession(c.sessionId);
        if (c.keyCleared)
            std::memcpy(sessionKey(), zeroKey.data(), zeroKey.size());
        const std::size_t before = m_server.requests().size();
        MessageDispatcher dispatcher(41, 1, std::string("a secret body"));
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_EQ(before, m_server.requests().size());
        // Told as the session the server does not hold: log on again.
        EXPECT_EQ(66, dispatcher.getMajorErcode());
        EXPECT_EQ(1, dispatcher.getMinorErcode());
        EXPECT_TRUE(dispatcher.answeredWithFailure());
        EXPECT_TRUE(dispatcher.getReply().empty());
    }
}

// A reply that names another session than the one the request went under is
// not ours: its id would send every later request under a session that is
// not this client's. It reads as the server not knowing our session, as 66
// and 81 do with any minor: the session ends in the client too, as the words
// the console hears say. A log-on travels outside the session and leaves it
// alone whatever its reply names; without a live session nothing is sent.
TEST_F(MessageDispatcherTest, AReplyForAnotherSessionIsTheSessionUnknown)
{
    int noted = 0;
    network::SetSessionEndedObserver([&noted] { ++noted; });
    const struct
    {
        const char *name;
        int opcode;
        bool outside; // sent outside the session, as a log-on is
        int sent;     // the live session's id, null for none
        int replied;  // the session id the reply names
        int serverMajor, serverMinor;
        bool result;
        int major, minor;
        bool replyKept;
        int after;
        int notes;
    } cases[] = {
        {"the same session", 41, false, 1111, 1111, 0, 0, true, 0, 0, true, 1111, 0},
        {"another session", 41, false, 1111, 2222, 0, 0, true, 66, 1, false, DbId::m_NullId, 1},
        {"another session, with a failure kind", 41, false, 1111, 2222, 4, 2, true, 66, 1, false,
         DbId::m_NullId, 1},
        {"no live session", 41, false, DbId::m_NullId, 2222, 0, 0, false, 66, 1, false, DbId::m_NullId, 0},
        {"a log-on", 3, true, 1111, 2222, 0, 0, true, 0, 0, true, 1111, 0},
        {"the server does not know the session's id", 41, false, 1111, 1111, 66, 4, true, 66, 4, true,
         DbId::m_NullId, 1},
        {"the server cannot read the request", 41, false, 1111, 1111, 81, 5, true, 81, 5, true,
         DbId::m_NullId, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        noted = 0;
        m_server.setHandler(c.opcode, [&c](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{c.serverMajor, c.serverMinor, "the reply", c.replied};
        });
        if (c.outside)
            m_server.readUnderZeroKey(c.opcode);
        installSession(c.sent);
        const std::size_t before = m_server.requests().size();
        MessageDispatcher dispatcher =
            c.outside ? MessageDispatcher(c.opcode, 1, std::string("q"),
                                          SessionlessServer{"127.0.0.1", m_server.port()})
                      : MessageDispatcher(c.opcode, 1, std::string("q"));
        EXPECT_EQ(c.result, dispatcher.dispatch());
        if (c.result) {
            EXPECT_EQ(c.outside ? int(DbId::m_NullId) : c.sent,
                      m_server.requests().back().field(StandInServer::SessionId));
        } else {
            EXPECT_EQ(before, m_server.requests().size());
        }
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_EQ(c.replyKept ? std::string("the reply") : std::string(), dispatcher.getReply());
        EXPECT_EQ(c.after, MessageDispatcher::getSessionId());
        EXPECT_EQ(c.notes, noted);
    }
    network::SetSessionEndedObserver(nullptr);
}

// The chain viewer looks addressees up on several threads at once. Each
// exchange must get its own reply, and the session id that every reply
// writes must stay one whole value. A torn or lost write of that int does
// not show on this machine's processors; ThreadSanitizer reports the
// unguarded write of the shared id here.
TEST_F(MessageDispatcherTest, ExchangesOnSeveralThreadsAtOnceEachGetTheirOwnReply)
{
    installSession(321);
    constexpr int Threads = 4;
    constexpr int Each = 40;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < Each; ++i) {
                const std::string body =
                    std::to_string(t) + ":" + std::to_string(i) + std::string(std::size_t(i) * 97, 'x');
                MessageDispatcher dispatcher(41, 1, body);
                if (!dispatcher.dispatch() || dispatcher.getReply() != body)
                    ++wrong;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(321, MessageDispatcher::getSessionId());
    const auto requests = m_server.requests();
    ASSERT_EQ(std::size_t(Threads * Each), requests.size());
    for (const StandInServer::Received &request : requests) {
        const int carried = request.field(StandInServer::SessionId);
        EXPECT_TRUE(carried == DbId::m_NullId || carried == 321) << carried;
    }
}

TEST_F(MessageDispatcherTest, FailedTransportIsTheNoReplyPair)
{
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
    MessageDispatcher::setSessionId(1111);
    {
        MessageDispatcher dispatcher(41, 1, "x");
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_EQ(1, dispatcher.getMajorErcode());
        EXPECT_EQ(1, dispatcher.getMinorErcode());
        EXPECT_TRUE(dispatcher.getReply().empty());
        EXPECT_EQ(1111, MessageDispatcher::getSessionId());
    }

    // A server that resets the connection mid-request fails the send.
    MessageDispatcher::setServerPort(m_server.port());
    m_server.setMisbehaviour(Misbehaviour::ResetOnFirstBytes);
    {
        AceLogRecorder log;
        MessageDispatcher dispatcher(41, 1, std::string(16 * 1024 * 1024, 's'));
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_EQ(1, dispatcher.getMajorErcode());
        EXPECT_EQ(1, dispatcher.getMinorErcode());
        EXPECT_TRUE(dispatcher.getReply().empty());
        EXPECT_EQ(1111, MessageDispatcher::getSessionId());
        EXPECT_TRUE(log.contains(LM_ERROR, "Message::send()")) << log.all();
    }
}

TEST_F(MessageDispatcherTest, RequestsOfChangingSizesEachCarryExactlyTheirOwnBody)
{
    // The memory of one request's cipher text serves the next: a shorter
    // request must not carry the tail of a longer one, nor a longer one stale bytes.
    const std::string bodies[] = {std::string(3000, 'a'),  "short",
                                  std::string(2000, 'b'),  "",
                                  std::string(70000, 'c'), std::string(3, 'd')};
    for (const std::string &body : bodies) {
        SCOPED_TRACE(body.size());
        MessageDispatcher dispatcher(41, 1, body);
        ASSERT_TRUE(dispatcher.dispatch());
        EXPECT_EQ(body, dispatcher.getReply());
        const StandInServer::Received request = m_server.requests().back();
        EXPECT_TRUE(request.decrypted);
        EXPECT_EQ(body, request.plainBody);
        EXPECT_EQ(body.size(), request.code.size());
        EXPECT_EQ(StandInServer::HeaderLength + 32 + body.size(), request.raw.size());
    }
}

TEST_F(MessageDispatcherTest, ATricklingServerIsCutOffAtTheExchangeDeadline)
{
    // Every byte comes well within the idle time-out, so only a limit on the
    // whole exchange ends it.
    MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(300),
                                std::chrono::seconds(1));
    answerWith(0, 0, "a reply that would take seconds to trickle in");
    m_server.setMisbehaviour(Misbehaviour::TrickleReply);
    MessageDispatcher dispatcher(41, 1, "q");
    const auto started = Clock::now();
    EXPECT_FALSE(dispatcher.dispatch());
    const auto took = Clock::now() - started;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(1, dispatcher.getMinorErcode());
    EXPECT_TRUE(dispatcher.getReply().empty());
}

namespace {
// A peer on loopback that answers one exchange with a reply header declaring
// these block lengths, then sends the blocks one byte at a time, each well
// within the idle time-out, until the client hangs up or the limit is up.
class TricklingPeer
{
public:
    TricklingPeer(std::uint32_t hmacLength, std::uint32_t codeLength, std::uint32_t bodyLength)
    {
        m_listener = ListenOnLoopback(1, m_port);
        EXPECT_GE(m_listener, 0);
        const std::uint32_t fields[20] = {1, 0x80000000u, 0,    1,  0,          41,        1,
                                          1, 1,           2026, 1,  1,          0,         0,
                                          0, hmacLength,  16,   16, codeLength, bodyLength};
        for (const std::uint32_t field : fields)
            for (int i = 0; i < 4; ++i)
                m_header.push_back(static_cast<char>(field >> (8 * i)));
        m_thread = std::thread([this] { run(); });
    }

    ~TricklingPeer()
    {
        m_thread.join();
        ::close(m_listener);
    }

    unsigned short port() const { return m_port; }

private:
    void run()
    {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        ::send(connection, m_header.data(), m_header.size(), MSG_NOSIGNAL);
        const auto until = Clock::now() + Limit;
        while (Clock::now() < until && ::send(connection, "t", 1, MSG_NOSIGNAL) == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(connection);
    }

    // Longer than any wait the client should take, far shorter than what
    // the declared length would have bought.
    static constexpr std::chrono::seconds Limit{12};

    int m_listener = -1;
    unsigned short m_port = 0;
    std::string m_header;
    std::thread m_thread;
};
} // namespace

// A reply that declares a large block and then sends a byte now and then
// never lets the idle time-out fire; what it declared buys it no time, so the
// exchange ends within its one wait, whichever block it declares.
TEST_F(MessageDispatcherTest, ATrickledDeclaredBlockIsCutOffWithinTheExchangeWait)
{
    constexpr std::uint32_t MiB = 1024u * 1024u;
    const struct
    {
        const char *name;
        std::uint32_t hmacLength, codeLength, bodyLength;
    } cases[] = {
        {"64 MiB code block", 0, 64 * MiB, 0},
        {"64 MiB body block", 0, 0, 64 * MiB},
        {"HMAC block up to the bound", 128, 64 * MiB - 128, 0},
        {"code and body blocks together", 0, 32 * MiB, 32 * MiB},
    };
    constexpr std::chrono::seconds Wait{1};
    MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(800), Wait);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TricklingPeer peer(c.hmacLength, c.codeLength, c.bodyLength);
        MessageDispatcher::setServerPort(peer.port());
        MessageDispatcher dispatcher(41, 1, "q");
        const auto started = Clock::now();
        EXPECT_FALSE(dispatcher.dispatch());
        // The wait, with room for a loaded machine; never what 64 MiB at the
        // slowest accepted rate would have bought.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        EXPECT_LT(took.count(), std::chrono::milliseconds(Wait + std::chrono::seconds(4)).count());
        EXPECT_TRUE(dispatcher.getReply().empty());
    }
}

// An action made of many exchanges with a server that answers none of them
// holds the client for the one wait of the action, never one wait each.
TEST_F(MessageDispatcherTest, ExchangesOfOneActionShareItsWait)
{
    constexpr std::chrono::seconds Wait{1};
    constexpr int Exchanges = 8;
    MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(800), Wait);
    m_server.setMisbehaviour(Misbehaviour::Silence);
    const auto started = Clock::now();
    {
        const network::ActionDeadline action;
        for (int i = 0; i < Exchanges; ++i) {
            SCOPED_TRACE(i);
            MessageDispatcher dispatcher(41, 1, "q");
            EXPECT_FALSE(dispatcher.dispatch());
            EXPECT_EQ(1, dispatcher.getMajorErcode());
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    // Far below the eight idle waits the exchanges would take one by one.
    EXPECT_LT(took.count(), std::chrono::milliseconds(Wait + std::chrono::seconds(3)).count());

    // Once the action is over, an exchange has its own wait again.
    MessageDispatcher after(41, 1, "q");
    const auto afterStarted = Clock::now();
    EXPECT_FALSE(after.dispatch());
    EXPECT_GE(Clock::now() - afterStarted, std::chrono::milliseconds(700));
}

namespace {
std::atomic<int> g_interruptions{0};
void countInterruption(int)
{
    ++g_interruptions;
}
} // namespace

TEST_F(MessageDispatcherTest, ASignalCaughtDuringAWaitDoesNotFailTheExchange)
{
    // No SA_RESTART, and socket time-outs are never restarted anyway: every
    // signal breaks the wait with EINTR.
    struct sigaction action
    {
    };
    action.sa_handler = countInterruption;
    sigemptyset(&action.sa_mask);
    struct sigaction previous
    {
    };
    ASSERT_EQ(0, ::sigaction(SIGUSR1, &action, &previous));
    g_interruptions = 0;

    answerWith(0, 0, "worth the wait");
    m_server.setMisbehaviour(Misbehaviour::DelayedReply);
    const pthread_t client = ::pthread_self();
    std::thread interrupter([client] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::pthread_kill(client, SIGUSR1);
        }
    });
    MessageDispatcher dispatcher(41, 1, "q");
    const bool dispatched = dispatcher.dispatch();
    interrupter.join();
    ::sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_EQ(3, g_interruptions.load());
    EXPECT_TRUE(dispatched);
    EXPECT_EQ("worth the wait", dispatcher.getReply());
}

TEST_F(MessageDispatcherTest, SendAndConnectGiveUpAfterTheirTimeOuts)
{
    // A server that reads nothing: the write stalls once the socket buffers
    // fill, and waits the idle time-out, whatever the connect was allowed.
    m_server.setMisbehaviour(Misbehaviour::Silence);
    const struct
    {
        const char *name;
        std::chrono::milliseconds connectTimeout;
    } stalls[] = {
        {"connect and idle time-outs alike", std::chrono::milliseconds(300)},
        {"a connect time-out longer than the idle one", std::chrono::seconds(30)},
    };
    for (const auto &stall : stalls) {
        SCOPED_TRACE(stall.name);
        MessageChannel::setTimeouts(stall.connectTimeout, std::chrono::milliseconds(300));
        AceLogRecorder log;
        MessageDispatcher dispatcher(41, 1, std::string(64 * 1024 * 1024, 's'));
        const auto started = Clock::now();
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(1, dispatcher.getMajorErcode());
        EXPECT_TRUE(log.contains(LM_ERROR, "Message::send()")) << log.all();
    }
    MessageChannel::setTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(300));

    // A listener whose backlog is full leaves new connections unanswered.
    unsigned short port = 0;
    const int listener = ListenOnLoopback(0, port);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        fillers.push_back(filler);
    }
    MessageDispatcher::setServerPort(ntohs(address.sin_port));
    {
        MessageDispatcher dispatcher(41, 1, "x");
        const auto started = Clock::now();
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(1, dispatcher.getMajorErcode());
        EXPECT_EQ(1, dispatcher.getMinorErcode());
        ASSERT_TRUE(dispatcher.connectAttempt());
        EXPECT_EQ(dispatcher.connectAttempt()->outcome, MessageChannel::ConnectOutcome::TimedOut);
        EXPECT_EQ(dispatcher.connectAttempt()->port, ntohs(address.sin_port));
    }
    for (const int filler : fillers)
        ::close(filler);
    ::close(listener);
}

TEST(MessageDispatcherSettingsTest, PortOutsideTheAllowedRangeIsRefused)
{
    const int before = MessageDispatcher::getServerPort();
    MessageDispatcher::setServerPort(2000);
    const struct
    {
        int port;
        int stored;
    } cases[] = {
        {80, 2000}, {1023, 2000}, {1024, 1024}, {65535, 65535}, {65536, 65535}, {-1, 65535}, {0, 65535},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        AceLogRecorder log;
        MessageDispatcher::setServerPort(c.port);
        EXPECT_EQ(c.stored, MessageDispatcher::getServerPort());
        EXPECT_EQ(c.port != c.stored, log.contains("network::IsValidPort(port)"));
    }
    if (before != 0)
        MessageDispatcher::setServerPort(before);
}

TEST(MessageDispatcherSettingsTest, EmptyServerNameIsLoggedStoredAndFailsAtConnect)
{
    const std::string before = MessageDispatcher::getServerName();
    AceLogRecorder log;
    MessageDispatcher::setServerName("");
    EXPECT_TRUE(log.contains("!name.empty()"));
    EXPECT_EQ("", MessageDispatcher::getServerName());
    // Under a live session, so that the request gets as far as the connect.
    std::memcpy(sessionKey(), kKey.data(), kKey.size());
    MessageDispatcher::setSessionId(77);
    MessageDispatcher dispatcher(41, 1, "x");
    EXPECT_FALSE(dispatcher.dispatch());
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    MessageDispatcher::setSessionId(DbId::m_NullId);
    std::memset(sessionKey(), 0, kKey.size());
    MessageDispatcher::setServerName("host.example");
    EXPECT_EQ("host.example", MessageDispatcher::getServerName());
    MessageDispatcher::setServerName(before.empty() ? "127.0.0.1" : before);
}
} // namespace
