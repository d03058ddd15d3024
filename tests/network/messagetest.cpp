// The wire message against the stand-in server: exact request bytes, sizes,
// reply byte order and error codes, and replies cut short or malformed.
#include "network/message.h"

#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/acelogrecorder.h"
#include "support/refusingport.h"
#include "support/residentmemory.h"
#include "support/scriptedpeer.h"
#include "support/standinserver.h"

namespace {
using Misbehaviour = StandInServer::Misbehaviour;

const char *const kLoopback = "127.0.0.1";
const StandInServer::Key kMessageKey = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87,
                                        0x98, 0xA9, 0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F};

std::uint32_t littleEndianAt(const std::string &bytes, std::size_t offset)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data() + offset);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

class MessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::seconds(5));
        m_server.setSessionKey(kMessageKey);
        m_server.start();
    }

    void TearDown() override
    {
        m_server.stop();
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    }

    // A request for (41, 1) carrying `body`, encrypted under the test key.
    std::unique_ptr<Message> makeRequest(const std::string &body)
    {
        auto message = std::make_unique<Message>(m_server.port(), kLoopback);
        message->setMajorOpcode(41);
        message->setMinorOpcode(1);
        message->setBody(body);
        message->encrypt(kMessageKey.data());
        return message;
    }

    StandInServer m_server;
};

TEST_F(MessageTest, RequestHeaderCarriesEveryFieldAtItsOffset)
{
    Message message(m_server.port(), kLoopback);
    message.setMajorOpcode(41);
    message.setMinorOpcode(-38);
    message.setSessionId(0x12345678);
    message.setUserId(777);
    message.setBody("hello, server");
    ASSERT_GT(message.encrypt(kMessageKey.data()), 0);
    ASSERT_EQ(0, message.connect());
    ASSERT_EQ(112 + 13, message.send());
    // The reply's header brings the server's own clock; keep what was sent.
    const std::uint32_t sentTime[] = {
        static_cast<std::uint32_t>(message.getYear()),   static_cast<std::uint32_t>(message.getMonth()),
        static_cast<std::uint32_t>(message.getDay()),    static_cast<std::uint32_t>(message.getHour()),
        static_cast<std::uint32_t>(message.getMinute()), static_cast<std::uint32_t>(message.getSecond())};
    ASSERT_EQ(0, message.receive());

    const auto requests = m_server.requests();
    ASSERT_EQ(1u, requests.size());
    const std::string &raw = requests[0].raw;
    ASSERT_EQ(112u + 13u, raw.size());
    const struct
    {
        std::size_t offset;
        std::uint32_t expected;
    } fields[] = {
        {0, 1},
        {4, 0x12345678},
        {8, 0},
        {12, 1},
        {16, 0},
        {20, 41},
        {24, static_cast<std::uint32_t>(-38)},
        {28, 1},
        {32, 1},
        {36, sentTime[0]},
        {40, sentTime[1]},
        {44, sentTime[2]},
        {48, sentTime[3]},
        {52, sentTime[4]},
        {56, sentTime[5]},
        {60, 0},
        {64, 16},
        {68, 16},
        {72, 13},
        {76, 0},
    };
    for (const auto &field : fields) {
        SCOPED_TRACE(field.offset);
        EXPECT_EQ(field.expected, littleEndianAt(raw, field.offset));
    }
    // Every slot is accounted for above, so the user id stayed off the wire.
    EXPECT_GE(message.getYear(), 2024);
    EXPECT_TRUE(message.getMonth() >= 1 && message.getMonth() <= 12);
    EXPECT_TRUE(message.getDay() >= 1 && message.getDay() <= 31);
    // The other side, with its own AES-GCM, reads the body back.
    EXPECT_TRUE(requests[0].decrypted);
    EXPECT_EQ("hello, server", requests[0].plainBody);
}

TEST_F(MessageTest, RequestIs112BytesPlusTheBody)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{65536}}) {
        SCOPED_TRACE(size);
        auto message = makeRequest(std::string(size, 'b'));
        EXPECT_EQ(0u, message->getBodyLength());
        EXPECT_EQ(size, message->getCodeLength());
        ASSERT_EQ(0, message->connect());
        EXPECT_EQ(static_cast<ssize_t>(112 + size), message->send());
        ASSERT_EQ(0, message->receive());

        const auto received = m_server.requests().back();
        EXPECT_EQ(112 + size, received.raw.size());
        EXPECT_EQ(size, received.header[StandInServer::CodeLength]);
        EXPECT_EQ(0u, received.header[StandInServer::BodyLength]);
        EXPECT_EQ(std::string(size, 'b'), received.plainBody);
        if (size == 0) {
            // Nothing was encrypted: the IV and tag carry zeros, never stale memory.
            EXPECT_EQ(std::string(16, '\0'), received.ivec);
            EXPECT_EQ(std::string(16, '\0'), received.atag);
        }
    }
}

TEST_F(MessageTest, SameBodyTwiceDiffersInIvTagAndCipherText)
{
    auto first = makeRequest("same body");
    auto second = makeRequest("same body");
    for (auto *message : {first.get(), second.get()}) {
        ASSERT_EQ(0, message->connect());
        ASSERT_GT(message->send(), 0);
        ASSERT_EQ(0, message->receive());
    }
    const auto requests = m_server.requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_NE(requests[0].ivec, requests[1].ivec);
    EXPECT_NE(requests[0].atag, requests[1].atag);
    EXPECT_NE(requests[0].code, requests[1].code);
}

TEST_F(MessageTest, ReplyHeaderIsReadInEitherByteOrder)
{
    const struct
    {
        Misbehaviour order;
        int byteOrderField;
    } cases[] = {
        {Misbehaviour::None, 1},
        {Misbehaviour::ByteSwappedHeader, 0x01000000},
    };
    m_server.setHandler(41, [](const std::string &body, const StandInServer::Received &) {
        return StandInServer::Reply{63, 5, "reply to " + body};
    });
    m_server.setSessionId(0x01020304);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byteOrderField);
        m_server.setMisbehaviour(c.order);
        auto message = makeRequest("question");
        ASSERT_EQ(0, message->connect());
        ASSERT_GT(message->send(), 0);
        ASSERT_EQ(0, message->receive());
        EXPECT_EQ(c.byteOrderField, message->getByteOrder());
        EXPECT_EQ(63, message->getMajorErcode());
        EXPECT_EQ(5, message->getMinorErcode());
        EXPECT_EQ(0x01020304, message->getSessionId());
        EXPECT_EQ(17u, message->getCodeLength());
        EXPECT_EQ(1, message->getMajorProtocol());
        ASSERT_GT(message->decrypt(kMessageKey.data()), 0);
        EXPECT_EQ("reply to question", message->getBody());
        EXPECT_EQ(0u, message->getCodeLength());
    }
}

TEST_F(MessageTest, ReceivedErrorCodeOneReadsAsZero)
{
    const struct
    {
        int sentMajor, sentMinor, readMajor, readMinor;
    } cases[] = {
        {1, 1, 0, 0}, {0, 1, 0, 0}, {2, 1, 2, 0}, {1, 7, 0, 7}, {63, 0, 63, 0}, {-1, 1, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.sentMajor) + "," + std::to_string(c.sentMinor));
        m_server.setHandler(41, [&c](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{c.sentMajor, c.sentMinor, ""};
        });
        auto message = makeRequest("x");
        ASSERT_EQ(0, message->connect());
        ASSERT_GT(message->send(), 0);
        ASSERT_EQ(0, message->receive());
        EXPECT_EQ(c.readMajor, message->getMajorErcode());
        EXPECT_EQ(c.readMinor, message->getMinorErcode());
    }
}

TEST_F(MessageTest, MalformedRepliesFailTheReceive)
{
    const struct
    {
        Misbehaviour misbehaviour;
        bool headerKept; // the request's (1, 1) survives: the header was refused
        const char *logged;
    } cases[] = {
        {Misbehaviour::CloseAfter79HeaderBytes, true,
         "Message::receiveHeader(): headerCount != m_HeaderLength"},
        {Misbehaviour::CutCodeBlock, false, "codeMessageBlock->length() == m_codeLength"},
        {Misbehaviour::IvecLength12, true, "ivecLength == m_IvecLength"},
        {Misbehaviour::AtagLength20, true, "atagLength == m_AtagLength"},
        {Misbehaviour::OversizedCodeLength, true, "m_MaxBlocksLength"},
        {Misbehaviour::OversizedTotal, true, "m_MaxBlocksLength"},
    };
    m_server.setHandler(41, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{63, 2, "a reply long enough to cut"};
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.misbehaviour));
        m_server.setMisbehaviour(c.misbehaviour);
        auto message = makeRequest("x");
        ASSERT_EQ(0, message->connect());
        ASSERT_GT(message->send(), 0);
        AceLogRecorder log;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(-1, message->receive());
        // Refused at once, not after waiting for bytes that will never come.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_TRUE(log.contains(c.logged)) << log.all();
        EXPECT_EQ(c.headerKept ? 1 : 63, message->getMajorErcode());
        EXPECT_EQ(c.headerKept ? 1 : 2, message->getMinorErcode());
        // Nothing of the refused reply took the place of the request's blocks.
        EXPECT_TRUE(message->getBody().empty());
    }
}

// A reply's bytes as a peer sends them: the header declaring these block
// lengths (an IV and a tag of 16), then what follows it.
std::string declaredReply(std::uint32_t codeLength, std::uint32_t bodyLength, const std::string &after,
                          std::uint32_t hmacLength = 0)
{
    const std::uint32_t fields[20] = {1, 0x80000000u, 0, 1, 0, 41,         1,  1,  1,          2026,
                                      1, 1,           0, 0, 0, hmacLength, 16, 16, codeLength, bodyLength};
    std::string bytes;
    for (const std::uint32_t field : fields)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(field >> (8 * i)));
    return bytes + after;
}

// What receiving a reply from a peer that sends `bytes` and closes showed.
struct ReceivedReply
{
    int result = 0;
    std::string body;
    std::chrono::steady_clock::duration took{};
    long peakGrowthKiB = 0;
    std::string logged;
    std::string hmac, ivec, atag, code;
};

ReceivedReply receiveFrom(const std::string &bytes)
{
    int ends[2];
    EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends));
    std::thread peer([&bytes, end = ends[1]] {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t sent = ::send(end, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            written += static_cast<std::size_t>(sent);
        }
        ::close(end);
    });
    ReceivedReply received;
    {
        residentmemory::ResetPeak();
        const long before = residentmemory::KiB("VmRSS:");
        AceLogRecorder log;
        Message message(0, "");
        message.getSockStream().set_handle(ends[0]); // closed with the message
        const auto started = std::chrono::steady_clock::now();
        received.result = message.receive();
        received.took = std::chrono::steady_clock::now() - started;
        received.peakGrowthKiB = residentmemory::KiB("VmHWM:") - before;
        received.body = message.getBody();
        received.logged = log.all();
        received.hmac = message.getHmac();
        received.ivec.assign(reinterpret_cast<const char *>(message.getIvec()), message.getIvecLength());
        received.atag.assign(reinterpret_cast<const char *>(message.getAtag()), message.getAtagLength());
        received.code.assign(reinterpret_cast<const char *>(message.getCode().data()),
                             message.getCode().size());
    }
    peer.join();
    return received;
}

// A declared length is a promise the peer may not keep: beyond what the client
// can hold it is refused at once, and below that nothing is held for bytes
// that never came.
TEST(MessageReplyLengthTest, ALengthBeyondTheBoundFailsAtOnceAndNoneIsHeldBeforeItsBytesCome)
{
    constexpr std::uint32_t MiB = 1024u * 1024u;
    const std::uint32_t atTheBound = static_cast<std::uint32_t>(Message::m_MaxBlocksLength) - 32;
    const std::string ivecAndTag(32, 'v');
    const struct
    {
        const char *name;
        std::uint32_t codeLength, bodyLength;
        bool refusedUnread;
    } cases[] = {
        {"200 MiB code block", 200 * MiB, 0, false},
        {"200 MiB body block", 0, 200 * MiB, false},
        {"1.5 GiB code and body blocks", 1536 * MiB, 1536 * MiB, true},
        {"one byte beyond the bound", atTheBound + 1, 0, true},
        {"at the bound, a few bytes sent", atTheBound, 0, false},
        {"body at the bound, a few bytes sent", 0, atTheBound, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReceivedReply received =
            receiveFrom(declaredReply(c.codeLength, c.bodyLength, ivecAndTag + std::string(1000, 'c')));
        EXPECT_EQ(-1, received.result);
        EXPECT_EQ(c.refusedUnread, received.logged.find("m_MaxBlocksLength") != std::string::npos)
            << received.logged;
        EXPECT_LT(received.took, std::chrono::seconds(2));
        // No room was made for what was only declared.
        EXPECT_LT(received.peakGrowthKiB, 16 * 1024);
        EXPECT_TRUE(received.body.empty());
    }
}

// A listing of a hundred full-sized bodies and more is a reply the client
// reads whole, however far past what one window used to ask for.
TEST(MessageReplyLengthTest, AReplyOfAHundredFullBodiesAndMoreIsReadWhole)
{
    const std::uint32_t length = 101u * 1024u * 1024u + 1u;
    std::string body(length, 'b');
    body.front() = '<';
    body.back() = '>';
    const ReceivedReply received = receiveFrom(declaredReply(0, length, std::string(32, 'v') + body));
    ASSERT_EQ(0, received.result) << received.logged;
    EXPECT_EQ(body, received.body);
}

// Bytes that cannot begin a header are another protocol's, and so is a header
// whose IV or tag cannot be this protocol's; a header cut short after bytes
// that could begin one, or no byte at all, is no reply.
TEST(MessageForeignReplyTest, BytesThatCannotBeginAHeaderAreToldAsAnotherProtocol)
{
    const std::string header = declaredReply(0, 0, std::string());
    const std::string bigEndianStart("\x00\x00\x00\x01", 4);
    struct Case
    {
        const char *name;
        std::string answer;
        bool outsideProtocol;
    };
    std::vector<Case> cases{
        {"one byte of no header", std::string(1, 'H'), true},
        {"nothing", std::string(), false},
        {"79 header bytes", header.substr(0, 79), false},
        {"the first two bytes of a header", header.substr(0, 2), false},
        {"a big-endian start cut short", bigEndianStart + std::string(20, '\0'), false},
    };
    for (const ScriptedPeer::OtherProtocol &other : ScriptedPeer::OtherProtocols())
        cases.push_back({other.name, other.answer, true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer foreign(c.answer);
        Message message(foreign.port(), "127.0.0.1");
        ASSERT_EQ(0, message.connect());
        ASSERT_GT(message.send(), 0);
        EXPECT_EQ(-1, message.receive());
        EXPECT_EQ(c.outsideProtocol, message.connectAttempt().answeredOutsideProtocol);
        // The request's pair stands: nothing of the bytes was taken as a reply.
        EXPECT_EQ(1, message.getMajorErcode());
        EXPECT_EQ(1, message.getMinorErcode());
    }
}

// The blocks after the header are read together as far as the memory at hand
// reaches: each still comes whole to its own place, and a reply cut inside
// any block fails on that block's check with the blocks before it in place.
TEST(MessageReplyBlocksTest, EachBlockComesWholeToItsPlaceOrFailsOnItsOwnCheck)
{
    constexpr std::size_t KiB = 1024;
    enum Block
    {
        Hmac,
        Ivec,
        Atag,
        Code,
        Body,
        Whole
    };
    const char *const checks[] = {
        "hmacMessageBlock->length() == m_hmacLength", "ivecMessageBlock->length() == m_ivecLength",
        "atagMessageBlock->length() == m_atagLength", "codeMessageBlock->length() == m_codeLength",
        "bodyMessageBlock->length() == m_bodyLength"};
    const struct
    {
        const char *name;
        std::size_t hmac, code, body;
        Block cutInside;
    } cases[] = {
        {"small blocks", 40, 1000, 0, Whole},
        {"a code block beyond the first read step", 0, 300 * KiB, 0, Whole},
        {"every block, code and body beyond the first read step", 40, 300 * KiB, 200 * KiB, Whole},
        {"an HMAC and a body, no code", 128, 0, 5000, Whole},
        {"an HMAC beyond the first read step", 100 * KiB, 1000, 0, Whole},
        {"cut inside the HMAC", 40, 300 * KiB, 200 * KiB, Hmac},
        {"cut inside the IV", 40, 300 * KiB, 200 * KiB, Ivec},
        {"cut inside the tag", 40, 300 * KiB, 200 * KiB, Atag},
        {"cut inside a small code block", 40, 1000, 0, Code},
        {"cut inside a large code block", 40, 300 * KiB, 200 * KiB, Code},
        {"cut inside the body", 40, 300 * KiB, 200 * KiB, Body},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each block its own bytes, none the same at the same offset, so that
        // a byte in the wrong place shows.
        std::string blocks[5];
        const std::size_t lengths[5] = {c.hmac, 16, 16, c.code, c.body};
        for (int b = 0; b < 5; ++b) {
            blocks[b].resize(lengths[b]);
            for (std::size_t i = 0; i < lengths[b]; ++i)
                blocks[b][i] = static_cast<char>('A' + (i * 7 + static_cast<std::size_t>(b) * 5) % 53);
        }
        // The peer closes halfway through the block it is cut inside.
        std::string after;
        for (int b = 0; b < 5 && b <= c.cutInside; ++b)
            after += b == c.cutInside ? blocks[b].substr(0, blocks[b].size() / 2) : blocks[b];
        const ReceivedReply received =
            receiveFrom(declaredReply(static_cast<std::uint32_t>(c.code), static_cast<std::uint32_t>(c.body),
                                      after, static_cast<std::uint32_t>(c.hmac)));
        EXPECT_EQ(c.cutInside == Whole ? 0 : -1, received.result) << received.logged;
        const std::string *placed[5] = {&received.hmac, &received.ivec, &received.atag, &received.code,
                                        &received.body};
        for (int b = 0; b < 5 && b < c.cutInside; ++b)
            EXPECT_TRUE(blocks[b] == *placed[b]) << "block " << b << " is not as sent";
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(b == c.cutInside, received.logged.find(checks[b]) != std::string::npos)
                << "block " << b << ": " << received.logged;
    }
}

TEST_F(MessageTest, ShortHeaderIsLoggedAtNoticeWithProcessAndThread)
{
    m_server.setMisbehaviour(Misbehaviour::CloseAfter79HeaderBytes);
    auto message = makeRequest("x");
    ASSERT_EQ(0, message->connect());
    ASSERT_GT(message->send(), 0);
    AceLogRecorder log;
    ASSERT_EQ(-1, message->receive());
    ASSERT_EQ(1u, log.lines().size()) << log.all();
    EXPECT_EQ(LM_NOTICE, log.lines()[0].priority);
    EXPECT_EQ('(', log.lines()[0].text.front());
    EXPECT_NE(std::string::npos, log.lines()[0].text.find('|'));
}

// The key store answers null when it cannot lend its key: nothing may then be
// sealed or opened under a key of the message's own choosing.
TEST_F(MessageTest, WithoutAKeyNothingIsEncryptedOrDecrypted)
{
    for (const std::string &body : {std::string("secret request"), std::string()}) {
        SCOPED_TRACE(body.empty() ? "empty body" : "body");
        Message message(m_server.port(), kLoopback);
        message.setBody(body);
        EXPECT_EQ(-1, message.encrypt(nullptr));
        EXPECT_EQ(body, message.getBody());
        EXPECT_TRUE(message.getCode().empty());
    }

    m_server.setHandler(41, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{0, 0, "secret reply"};
    });
    auto reply = makeRequest("x");
    ASSERT_EQ(0, reply->connect());
    ASSERT_GT(reply->send(), 0);
    ASSERT_EQ(0, reply->receive());
    const std::basic_string<unsigned char> code(reply->getCode());
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(-1, reply->decrypt(nullptr));
    EXPECT_EQ(code, reply->getCode());
    EXPECT_TRUE(reply->getBody().empty());
}

TEST_F(MessageTest, DecryptRejectsAForeignKeyAndKeepsAPlainBody)
{
    m_server.setHandler(41, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{0, 0, "secret reply"};
    });

    m_server.setMisbehaviour(Misbehaviour::WrongKey);
    auto foreign = makeRequest("x");
    ASSERT_EQ(0, foreign->connect());
    ASSERT_GT(foreign->send(), 0);
    ASSERT_EQ(0, foreign->receive());
    // Decrypted in place before the tag is judged: the cipher text must be put back.
    const std::basic_string<unsigned char> code(foreign->getCode());
    EXPECT_EQ(-1, foreign->decrypt(kMessageKey.data()));
    EXPECT_EQ(code, foreign->getCode());
    EXPECT_TRUE(foreign->getBody().empty());

    m_server.setMisbehaviour(Misbehaviour::PlainBodyWithoutCipher);
    auto plain = makeRequest("x");
    ASSERT_EQ(0, plain->connect());
    ASSERT_GT(plain->send(), 0);
    ASSERT_EQ(0, plain->receive());
    EXPECT_EQ(1, plain->decrypt(kMessageKey.data()));
    EXPECT_EQ("secret reply", plain->getBody());
}

TEST(MessageConnectTest, FailsWithoutAListenerOrAResolvableHost)
{
    const RefusingPort refusing;
    const unsigned short port = refusing.port();
    using Outcome = MessageChannel::ConnectOutcome;
    const struct
    {
        unsigned short port;
        const char *host;
        Outcome outcome; // what the attempt says it met, for the user
    } cases[] = {
        {port, kLoopback, Outcome::Refused},
        {0, kLoopback, Outcome::Refused},  // a port never set
        {port, "", Outcome::NameNotFound}, // a host that cannot resolve
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.port) + " " + c.host);
        Message message(c.port, c.host);
        EXPECT_EQ(-1, message.connect());
        const MessageChannel::ConnectAttempt &attempt = message.connectAttempt();
        EXPECT_EQ(attempt.outcome, c.outcome);
        EXPECT_EQ(attempt.host, c.host);
        EXPECT_EQ(attempt.port, c.port);
    }
}
} // namespace
