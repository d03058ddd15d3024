#include "network/message.h"

#include <algorithm>
#include <utility>

#include <ace/CDR_Stream.h>
#include <ace/Log_Msg.h>
#include <ace/Message_Block.h>
#include <openssl/rand.h>

#include "consistency.h"
#include "network/codes.h"
#include "security/crypto.h"

namespace {
constexpr int kLittleEndian = 1;
constexpr int kHeaderFieldCount = 20;
constexpr int kReceivedNoErcode = 1;
// A header field of 1 is the protocol's "no error".
int receivedErcode(ACE_CDR::ULong field)
{
    const int ercode = static_cast<int>(field);
    return ercode == kReceivedNoErcode ? 0 : ercode;
}
} // namespace

Message::Message(unsigned short port, const char *host)
    : MessageChannel(port, host)
{
}

Message::~Message() = default;

ssize_t Message::send()
{
    ACE_OutputCDR headerCdr(m_HeaderLength + ACE_CDR::MAX_ALIGNMENT, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    const ACE_CDR::ULong fields[kHeaderFieldCount] = {static_cast<ACE_CDR::ULong>(kLittleEndian),
                                                      static_cast<ACE_CDR::ULong>(getSessionId()),
                                                      static_cast<ACE_CDR::ULong>(getMessageId()),
                                                      static_cast<ACE_CDR::ULong>(getMajorProtocol()),
                                                      static_cast<ACE_CDR::ULong>(getMinorProtocol()),
                                                      static_cast<ACE_CDR::ULong>(getMajorOpcode()),
                                                      static_cast<ACE_CDR::ULong>(getMinorOpcode()),
                                                      static_cast<ACE_CDR::ULong>(getMajorErcode()),
                                                      static_cast<ACE_CDR::ULong>(getMinorErcode()),
                                                      static_cast<ACE_CDR::ULong>(getYear()),
                                                      static_cast<ACE_CDR::ULong>(getMonth()),
                                                      static_cast<ACE_CDR::ULong>(getDay()),
                                                      static_cast<ACE_CDR::ULong>(getHour()),
                                                      static_cast<ACE_CDR::ULong>(getMinute()),
                                                      static_cast<ACE_CDR::ULong>(getSecond()),
                                                      m_hmacLength,
                                                      m_ivecLength,
                                                      m_atagLength,
                                                      m_codeLength,
                                                      m_bodyLength};
    headerCdr.write_ulong_array(fields, kHeaderFieldCount);
    if (!BRINDLEX_CHECK(headerCdr.good_bit() && headerCdr.begin()->cont() == nullptr &&
                        headerCdr.total_length() == m_HeaderLength))
        return common::Error;

    // One gather write straight from the blocks' own storage.
    iovec parts[6];
    parts[0].iov_base = headerCdr.begin()->rd_ptr();
    parts[0].iov_len = m_HeaderLength;
    parts[1].iov_base = const_cast<char *>(m_hmac.data());
    parts[1].iov_len = m_hmacLength;
    parts[2].iov_base = m_ivec.get();
    parts[2].iov_len = m_ivecLength;
    parts[3].iov_base = m_atag.get();
    parts[3].iov_len = m_atagLength;
    parts[4].iov_base = const_cast<unsigned char *>(m_code.data());
    parts[4].iov_len = m_codeLength;
    parts[5].iov_base = const_cast<char *>(m_body.data());
    parts[5].iov_len = m_bodyLength;

    const std::size_t total = m_HeaderLength + std::size_t{m_hmacLength} + m_ivecLength + m_atagLength +
                              m_codeLength + m_bodyLength;
    const ACE_Time_Value timeout = getIdleTimeout();
    const ssize_t sent = getSockStream().sendv_n(parts, 6, &timeout);
    if (sent == -1 || static_cast<std::size_t>(sent) != total) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %p\n"), ACE_TEXT("Message::send()")));
        return common::Error;
    }
    return sent;
}

int Message::receive()
{
    if (receiveHeader() == common::Error || receiveHmac() == common::Error ||
        receiveIvec() == common::Error || receiveAtag() == common::Error || receiveCode() == common::Error ||
        receiveBody() == common::Error)
        return common::Error;
    return 0;
}

ssize_t Message::receiveHeader()
{
    ACE_Message_Block headerBlock(m_HeaderLength + ACE_CDR::MAX_ALIGNMENT);
    ACE_CDR::mb_align(&headerBlock);
    const ACE_Time_Value timeout = getIdleTimeout();
    std::size_t headerCount = 0;
    getSockStream().recv_n(headerBlock.wr_ptr(), m_HeaderLength, &timeout, &headerCount);
    if (headerCount != m_HeaderLength) {
        ACE_ERROR((LM_NOTICE, ACE_TEXT("(%P|%t) %p\n"),
                   ACE_TEXT("Message::receiveHeader(): headerCount != m_HeaderLength")));
        return common::Error;
    }
    headerBlock.wr_ptr(m_HeaderLength);

    // The first field is always little-endian; any value but 1 there says the
    // peer wrote the other nineteen big-endian.
    ACE_InputCDR headerCdr(headerBlock.rd_ptr(), m_HeaderLength, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    ACE_CDR::ULong fields[kHeaderFieldCount] = {};
    headerCdr.read_ulong(fields[0]);
    if (fields[0] != static_cast<ACE_CDR::ULong>(kLittleEndian))
        headerCdr.reset_byte_order(ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    headerCdr.read_ulong_array(fields + 1, kHeaderFieldCount - 1);
    if (!BRINDLEX_CHECK(headerCdr.good_bit()))
        return common::Error;

    const ACE_CDR::ULong hmacLength = fields[15];
    const ACE_CDR::ULong ivecLength = fields[16];
    const ACE_CDR::ULong atagLength = fields[17];
    const ACE_CDR::ULong codeLength = fields[18];
    const ACE_CDR::ULong bodyLength = fields[19];
    // Refused before anything is read or allocated for the blocks; the header
    // keeps the request's values, as after a short header.
    if (!BRINDLEX_CHECK(ivecLength == m_IvecLength) || !BRINDLEX_CHECK(atagLength == m_AtagLength) ||
        !BRINDLEX_CHECK(std::uint64_t{hmacLength} + ivecLength + atagLength + codeLength + bodyLength <=
                        m_MaxBlocksLength))
        return common::Error;

    const int time[6] = {static_cast<int>(fields[9]),  static_cast<int>(fields[10]),
                         static_cast<int>(fields[11]), static_cast<int>(fields[12]),
                         static_cast<int>(fields[13]), static_cast<int>(fields[14])};
    setReceivedFields(static_cast<int>(fields[0]), static_cast<int>(fields[1]), static_cast<int>(fields[2]),
                      static_cast<int>(fields[3]), static_cast<int>(fields[4]), static_cast<int>(fields[5]),
                      static_cast<int>(fields[6]), receivedErcode(fields[7]), receivedErcode(fields[8]),
                      time);
    m_hmacLength = hmacLength;
    m_ivecLength = ivecLength;
    m_atagLength = atagLength;
    m_codeLength = codeLength;
    m_bodyLength = bodyLength;
    return static_cast<ssize_t>(m_HeaderLength);
}

std::unique_ptr<ACE_Message_Block> Message::receiveBlock(std::size_t length)
{
    auto block = std::make_unique<ACE_Message_Block>(length);
    if (length == 0)
        return block;
    const ACE_Time_Value timeout = getIdleTimeout();
    std::size_t count = 0;
    getSockStream().recv_n(block->wr_ptr(), length, &timeout, &count);
    block->wr_ptr(count);
    return block;
}

ssize_t Message::receiveHmac()
{
    const std::unique_ptr<ACE_Message_Block> hmacMessageBlock = receiveBlock(m_hmacLength);
    if (!BRINDLEX_CHECK(hmacMessageBlock->length() == m_hmacLength)) {
        m_hmacLength = static_cast<std::uint32_t>(m_hmac.size());
        return common::Error;
    }
    m_hmac.assign(hmacMessageBlock->rd_ptr(), hmacMessageBlock->length());
    return static_cast<ssize_t>(m_hmacLength);
}

ssize_t Message::receiveIvec()
{
    const std::unique_ptr<ACE_Message_Block> ivecMessageBlock = receiveBlock(m_ivecLength);
    if (!BRINDLEX_CHECK(ivecMessageBlock->length() == m_ivecLength))
        return common::Error;
    std::copy_n(ivecMessageBlock->rd_ptr(), m_IvecLength, m_ivec.get());
    return static_cast<ssize_t>(m_ivecLength);
}

ssize_t Message::receiveAtag()
{
    const std::unique_ptr<ACE_Message_Block> atagMessageBlock = receiveBlock(m_atagLength);
    if (!BRINDLEX_CHECK(atagMessageBlock->length() == m_atagLength))
        return common::Error;
    std::copy_n(atagMessageBlock->rd_ptr(), m_AtagLength, m_atag.get());
    return static_cast<ssize_t>(m_atagLength);
}

ssize_t Message::receiveCode()
{
    const std::unique_ptr<ACE_Message_Block> codeMessageBlock = receiveBlock(m_codeLength);
    if (!BRINDLEX_CHECK(codeMessageBlock->length() == m_codeLength)) {
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
        return common::Error;
    }
    m_code.assign(reinterpret_cast<const unsigned char *>(codeMessageBlock->rd_ptr()),
                  codeMessageBlock->length());
    return static_cast<ssize_t>(m_codeLength);
}

ssize_t Message::receiveBody()
{
    const std::unique_ptr<ACE_Message_Block> bodyMessageBlock = receiveBlock(m_bodyLength);
    if (!BRINDLEX_CHECK(bodyMessageBlock->length() == m_bodyLength)) {
        m_bodyLength = static_cast<std::uint32_t>(m_body.size());
        return common::Error;
    }
    m_body.assign(bodyMessageBlock->rd_ptr(), bodyMessageBlock->length());
    return static_cast<ssize_t>(m_bodyLength);
}

int Message::encrypt(const unsigned char *key)
{
    // Without its key a body must not go out under some other key.
    if (key == nullptr)
        return -1;
    if (m_body.empty())
        return 1;
    // A repeated nonce under one key would give GCM away, so a failed draw
    // stops the message rather than sending it with a predictable IV.
    if (RAND_bytes(m_ivec.get(), static_cast<int>(m_IvecLength)) != 1)
        throw OpenSSLRuntimeError("RAND_bytes");
    std::basic_string<unsigned char> cipherText(m_body.size(), 0);
    const int result = AesGcmEncrypt(reinterpret_cast<const unsigned char *>(m_body.data()),
                                     cipherText.data(), m_body.size(), key, m_ivec.get(), m_atag.get());
    if (result > 0) {
        m_code = std::move(cipherText);
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
        m_body.clear();
        m_bodyLength = 0;
    }
    return result;
}

int Message::decrypt(const unsigned char *key)
{
    if (key == nullptr)
        return -1;
    if (m_code.empty())
        return 1;
    std::string plainText(m_code.size(), '\0');
    const int result = AesGcmDecrypt(m_code.data(), reinterpret_cast<unsigned char *>(plainText.data()),
                                     m_code.size(), key, m_ivec.get(), m_atag.get());
    if (result < 1)
        return result;
    plainText.resize(static_cast<std::size_t>(result));
    m_body = std::move(plainText);
    m_bodyLength = static_cast<std::uint32_t>(m_body.size());
    m_code.clear();
    m_codeLength = 0;
    return result;
}

int Message::certifyHmac(const std::string &hmac) const
{
    return !hmac.empty() && hmac == m_hmac ? 0 : common::Error;
}
