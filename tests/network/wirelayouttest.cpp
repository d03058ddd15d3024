// The wire layout pinned byte for byte from the protocol's field table, on both
// ends the other tests pair up: the client's Message reading and writing, and
// the stand-in server reading and writing. The expected bytes are written out
// by hand here, so a misreading shared by both ends still fails.
#include "network/message.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "support/scriptedpeer.h"
#include "support/standinserver.h"

namespace {
const char *const kLayoutLoopback = "127.0.0.1";

// McGrew and Viega, "The Galois/Counter Mode of Operation (GCM)", appendix B,
// test case 3: AES-128, 96-bit IV, no additional data.
const char *const kGcmKey = "feffe9928665731c6d6a8f9467308308";
const char *const kGcmNonce = "cafebabefacedbaddecaf888";
const char *const kGcmPlain = "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                              "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255";
const char *const kGcmCipher = "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
                               "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091473f5985";
const char *const kGcmTag = "4d5c2af327cd64a62cf35abd2ba6fab4";

// Four bytes that follow the nonce in the 16-byte IV block and mean nothing.
const char *const kIvFiller = "a1b2c3d4";

std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string toHex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0x0F]);
    }
    return hex;
}

// A message with an HMAC "abc", the test-case cipher text and the two-byte
// body "zz", its header fields one per line: offset, field, value.
struct GoldenMessage
{
    const char *name;
    std::string header;
};

const GoldenMessage kGoldenMessages[] = {
    {"little-endian",
     "01000000"   // 0  byte order 1
     "efcdab89"   // 4  session id 89abcdef
     "07000000"   // 8  message id 7
     "01000000"   // 12 major protocol 1
     "00000000"   // 16 minor protocol 0
     "29000000"   // 20 major opcode 41
     "daffffff"   // 24 minor opcode -38
     "3f000000"   // 28 major error code 63
     "01000000"   // 32 minor error code 1
     "e9070000"   // 36 year 2025
     "01000000"   // 40 month 1
     "05000000"   // 44 day 5
     "07000000"   // 48 hour 7
     "08000000"   // 52 minute 8
     "09000000"   // 56 second 9
     "03000000"   // 60 HMAC length 3
     "10000000"   // 64 IV length 16
     "10000000"   // 68 tag length 16
     "40000000"   // 72 code length 64
     "02000000"}, // 76 body length 2
    {"big-endian",
     "00000001"   // 0  byte order, read little-endian: not 1, so swap the rest
     "89abcdef"   // 4  session id
     "00000007"   // 8  message id
     "00000001"   // 12 major protocol
     "00000000"   // 16 minor protocol
     "00000029"   // 20 major opcode
     "ffffffda"   // 24 minor opcode
     "0000003f"   // 28 major error code
     "00000001"   // 32 minor error code
     "000007e9"   // 36 year
     "00000001"   // 40 month
     "00000005"   // 44 day
     "00000007"   // 48 hour
     "00000008"   // 52 minute
     "00000009"   // 56 second
     "00000003"   // 60 HMAC length
     "00000010"   // 64 IV length
     "00000010"   // 68 tag length
     "00000040"   // 72 code length
     "00000002"}, // 76 body length
};

// The blocks in their wire order: HMAC, IV, tag, code, body.
std::string goldenBlocks()
{
    return "abc" + fromHex(std::string(kGcmNonce) + kIvFiller) + fromHex(kGcmTag) + fromHex(kGcmCipher) +
           "zz";
}

// Opens GCM cipher text the way the protocol describes it, straight on EVP:
// the first 12 IV bytes as nonce, no additional data, a 16-byte tag.
std::optional<std::string> openGcm(const std::string &key, const std::string &ivBlock, const std::string &tag,
                                   const std::string &cipher)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::string plain(cipher.size(), '\0');
    std::string tagCopy = tag;
    int written = 0;
    int finalWritten = 0;
    if (!context || key.size() != 16 || ivBlock.size() < 12 || tag.size() != 16 ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) != 1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(key.data()),
                           reinterpret_cast<const unsigned char *>(ivBlock.data())) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &written,
                          reinterpret_cast<const unsigned char *>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, tagCopy.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) + written,
                            &finalWritten) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    return plain;
}

// Reads until the peer closes or `limit` bytes came, waiting at most 5 s.
std::string readAll(int fd, std::size_t limit)
{
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < limit) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            break;
        const ssize_t got = ::recv(fd, buffer, std::min(sizeof buffer, limit - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::uint32_t layoutLittleEndianAt(const std::string &bytes, std::size_t offset)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data() + offset);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

TEST(WireLayoutTest, MessageReadsAReplyLaidOutByTheFieldTable)
{
    const std::string key = fromHex(kGcmKey);
    for (const GoldenMessage &golden : kGoldenMessages) {
        SCOPED_TRACE(golden.name);
        ScriptedPeer peer(fromHex(golden.header) + goldenBlocks());
        Message message(peer.port(), kLayoutLoopback);
        message.setBody("q");
        ASSERT_GT(message.encrypt(reinterpret_cast<const unsigned char *>(key.data())), 0);
        ASSERT_EQ(0, message.connect());
        ASSERT_GT(message.send(), 0);
        ASSERT_EQ(0, message.receive());

        EXPECT_EQ(static_cast<int>(0x89abcdefu), message.getSessionId());
        EXPECT_EQ(63, message.getMajorErcode());
        EXPECT_EQ(0, message.getMinorErcode()) << "a received 1 means no error";
        EXPECT_EQ("abc", message.getHmac());
        EXPECT_EQ(std::string(kGcmNonce) + kIvFiller,
                  toHex(std::string(reinterpret_cast<const char *>(message.getIvec()), 16)));
        EXPECT_EQ(kGcmTag, toHex(std::string(reinterpret_cast<const char *>(message.getAtag()), 16)));
        EXPECT_EQ(64u, message.getCodeLength());
        EXPECT_EQ("zz", message.getBody());

        ASSERT_EQ(64, message.decrypt(reinterpret_cast<const unsigned char *>(key.data())));
        EXPECT_EQ(kGcmPlain, toHex(message.getBody()));
    }
}

TEST(WireLayoutTest, MessageWritesARequestLaidOutByTheFieldTable)
{
    const std::string key = fromHex(kGcmKey);
    const std::string plain = fromHex(kGcmPlain);
    ScriptedPeer peer(fromHex(kGoldenMessages[0].header) + goldenBlocks());
    Message message(peer.port(), kLayoutLoopback);
    message.setMajorOpcode(41);
    message.setMinorOpcode(-38);
    message.setSessionId(0x12345678);
    message.setUserId(0x55555555);
    message.setBody(plain);
    ASSERT_GT(message.encrypt(reinterpret_cast<const unsigned char *>(key.data())), 0);
    // Taken before the reply overwrites the header.
    const std::uint32_t madeInYear = static_cast<std::uint32_t>(message.getYear());
    ASSERT_EQ(0, message.connect());
    ASSERT_EQ(80 + 32 + 64, message.send());
    ASSERT_EQ(0, message.receive());

    const std::string &raw = peer.request();
    ASSERT_EQ(80u + 32u + 64u, raw.size());
    EXPECT_EQ("01000000"  // byte order 1
              "78563412"  // session id
              "00000000"  // message id 0
              "01000000"  // major protocol 1
              "00000000"  // minor protocol 0
              "29000000"  // major opcode 41
              "daffffff"  // minor opcode -38
              "01000000"  // major error code 1
              "01000000", // minor error code 1
              toHex(raw.substr(0, 36)));
    EXPECT_EQ("00000000"  // HMAC length 0
              "10000000"  // IV length 16
              "10000000"  // tag length 16
              "40000000"  // code length 64
              "00000000", // body length 0
              toHex(raw.substr(60, 20)));
    const std::uint32_t time[] = {layoutLittleEndianAt(raw, 36), layoutLittleEndianAt(raw, 40),
                                  layoutLittleEndianAt(raw, 44), layoutLittleEndianAt(raw, 48),
                                  layoutLittleEndianAt(raw, 52), layoutLittleEndianAt(raw, 56)};
    EXPECT_EQ(madeInYear, time[0]);
    EXPECT_GE(time[0], 2024u);
    EXPECT_TRUE(time[1] >= 1 && time[1] <= 12 && time[2] >= 1 && time[2] <= 31 && time[3] <= 23 &&
                time[4] <= 59 && time[5] <= 60);
    EXPECT_EQ(std::string::npos, raw.find("\x55\x55\x55\x55")) << "the user id stays off the wire";

    // IV at 80, tag at 96, cipher text at 112: no HMAC and no body block.
    const auto opened = openGcm(key, raw.substr(80, 16), raw.substr(96, 16), raw.substr(112));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(plain, *opened);
}

TEST(WireLayoutTest, StandInReadsARequestAndWritesAReplyByTheFieldTable)
{
    const std::string key = fromHex(kGcmKey);
    StandInServer::Key serverKey{};
    std::copy(key.begin(), key.end(), serverKey.begin());
    StandInServer server;
    server.setSessionKey(serverKey);
    server.setSessionId(0x01020304);
    server.setHandler(41, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{63, 5, "reply body"};
    });
    server.start();

    for (const GoldenMessage &golden : kGoldenMessages) {
        SCOPED_TRACE(golden.name);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server.port());
        ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address));
        const std::string request = fromHex(golden.header) + goldenBlocks();
        ASSERT_EQ(static_cast<ssize_t>(request.size()),
                  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL));
        const std::string reply = readAll(fd, 1 << 16);
        ::close(fd);

        const StandInServer::Received received = server.requests().back();
        EXPECT_EQ(static_cast<std::int32_t>(0x89abcdefu), received.field(StandInServer::SessionId));
        EXPECT_EQ(7, received.field(StandInServer::MessageId));
        EXPECT_EQ(41, received.field(StandInServer::MajorOpcode));
        EXPECT_EQ(-38, received.field(StandInServer::MinorOpcode));
        EXPECT_EQ(2025, received.field(StandInServer::Year));
        EXPECT_EQ(9, received.field(StandInServer::Second));
        EXPECT_EQ("abc", received.hmac);
        EXPECT_EQ(std::string(kGcmNonce) + kIvFiller, toHex(received.ivec));
        EXPECT_EQ(kGcmTag, toHex(received.atag));
        EXPECT_EQ(kGcmCipher, toHex(received.code));
        EXPECT_EQ("zz", received.body);
        EXPECT_TRUE(received.decrypted);
        EXPECT_EQ(kGcmPlain, toHex(received.plainBody));

        ASSERT_EQ(80u + 32u + 10u, reply.size());
        EXPECT_EQ("01000000"  // byte order 1
                  "04030201", // session id
                  toHex(reply.substr(0, 8)));
        EXPECT_EQ("3f000000"  // major error code 63
                  "05000000", // minor error code 5
                  toHex(reply.substr(28, 8)));
        EXPECT_EQ("00000000"  // HMAC length 0
                  "10000000"  // IV length 16
                  "10000000"  // tag length 16
                  "0a000000"  // code length 10
                  "00000000", // body length 0
                  toHex(reply.substr(60, 20)));
        const auto opened = openGcm(key, reply.substr(80, 16), reply.substr(96, 16), reply.substr(112));
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ("reply body", *opened);
    }
    server.stop();
}
} // namespace
