#include "network/message.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>
#include <utility>

#include <ace/Log_Msg.h>
#include <openssl/rand.h>

#include "consistency.h"
#include "network/codes.h"
#include "security/crypto.h"

namespace {
constexpr std::uint32_t kLittleEndian = 1;
constexpr std::size_t kHeaderFieldCount = 20;
constexpr int kReceivedNoErcode = 1;
using HeaderFields = std::array<std::uint32_t, kHeaderFieldCount>;
// The first read of a block beyond the memory at hand; later ones double what
// has arrived.
constexpr std::size_t kFirstReadStep = 64u << 10;

// Blocks a thread keeps between its exchanges: a request's cipher text is
// encrypted into one and a reply's code block read into another, so that their
// memory is neither fetched from the system nor filled again each time. A kept
// block's size, not its capacity, is what may be written over as it is. Only
// blocks up to this size are kept, so a large upload or listing does not stay.
constexpr std::size_t kKeptBlockCapacity = 4u << 20;
thread_local std::array<std::string, 2> t_keptBlocks;

thread_local std::uint64_t t_lastTooLargeLength = 0;

// The smallest kept block that holds `wanted` bytes as it is, else the largest
// (or an empty one).
std::string takeKeptBlock(std::size_t wanted)
{
    std::string &first = t_keptBlocks[0];
    std::string &second = t_keptBlocks[1];
    std::string &smaller = first.size() < second.size() ? first : second;
    std::string &larger = first.size() < second.size() ? second : first;
    std::string &taken = smaller.size() >= wanted ? smaller : larger;
    std::string block = std::move(taken);
    taken = std::string();
    return block;
}

void keepBlock(std::string &&block)
{
    std::string &smallest =
        t_keptBlocks[0].size() < t_keptBlocks[1].size() ? t_keptBlocks[0] : t_keptBlocks[1];
    if (block.capacity() <= kKeptBlockCapacity && block.size() > smallest.size())
        smallest = std::move(block);
}

// Whether the bytes that came can begin a header: its first field, the byte
// order, is 1 as either end writes it.
bool couldBeginHeader(const unsigned char *bytes, std::size_t count)
{
    static constexpr unsigned char littleEndian[4] = {1, 0, 0, 0};
    static constexpr unsigned char bigEndian[4] = {0, 0, 0, 1};
    const std::size_t compared = std::min<std::size_t>(count, 4);
    return std::equal(bytes, bytes + compared, littleEndian) ||
           std::equal(bytes, bytes + compared, bigEndian);
}

// A header field of 1 is the protocol's "no error".
int receivedErcode(std::uint32_t field)
{
    const int ercode = static_cast<int>(field);
    return ercode == kReceivedNoErcode ? 0 : ercode;
}

void writeLittleEndian(std::uint32_t value, unsigned char *out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t readField(const unsigned char *in, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t{in[bigEndian ? 3 - i : i]} << (8 * i);
    return value;
}
} // namespace

Message::Message(unsigned short port, const char *host)
    : MessageChannel(port, host)
{
}

Message::~Message()
{
    ::keepBlock(std::move(m_code));
}

void Message::keepBlock(std::string &&block)
{
    ::keepBlock(std::move(block));
}

ssize_t Message::send()
{
    const HeaderFields fields = {kLittleEndian,
                                 static_cast<std::uint32_t>(getSessionId()),
                                 static_cast<std::uint32_t>(getMessageId()),
                                 static_cast<std::uint32_t>(getMajorProtocol()),
                                 static_cast<std::uint32_t>(getMinorProtocol()),
                                 static_cast<std::uint32_t>(getMajorOpcode()),
                                 static_cast<std::uint32_t>(getMinorOpcode()),
                                 static_cast<std::uint32_t>(getMajorErcode()),
                                 static_cast<std::uint32_t>(getMinorErcode()),
                                 static_cast<std::uint32_t>(getYear()),
                                 static_cast<std::uint32_t>(getMonth()),
                                 static_cast<std::uint32_t>(getDay()),
                                 static_cast<std::uint32_t>(getHour()),
                                 static_cast<std::uint32_t>(getMinute()),
                                 static_cast<std::uint32_t>(getSecond()),
                                 m_hmacLength,
                                 m_ivecLength,
                                 m_atagLength,
                                 m_codeLength,
                                 m_bodyLength};
    unsigned char header[m_HeaderLength];
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i)
        writeLittleEndian(fields[i], header + 4 * i);

    // One gather write straight from the blocks' own storage.
    const iovec parts[6] = {{header, m_HeaderLength},      {const_cast<char *>(m_hmac.data()), m_hmacLength},
                            {m_ivec.get(), m_ivecLength},  {m_atag.get(), m_atagLength},
                            {m_code.data(), m_codeLength}, {const_cast<char *>(m_body.data()), m_bodyLength}};
    const std::size_t total = m_HeaderLength + std::size_t{m_hmacLength} + m_ivecLength + m_atagLength +
                              m_codeLength + m_bodyLength;
    const ssize_t sent = sendAll(parts, 6);
    if (sent == -1 || static_cast<std::size_t>(sent) != total) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %p\n"), ACE_TEXT("Message::send()")));
        return common::Error;
    }
    return sent;
}

int Message::receive()
{
    m_tooLargeToHold = 0;
    const int result = receiveHeader() == common::Error ? common::Error : receiveBlocks();
    t_lastTooLargeLength = m_tooLargeToHold;
    return result;
}

std::uint64_t Message::lastTooLargeLength()
{
    return t_lastTooLargeLength;
}

ssize_t Message::receiveHeader()
{
    unsigned char header[m_HeaderLength];
    const std::size_t headerCount = receiveExact(reinterpret_cast<char *>(header), m_HeaderLength);
    if (headerCount != m_HeaderLength) {
        ACE_ERROR((LM_NOTICE, ACE_TEXT("(%P|%t) %p\n"),
                   ACE_TEXT("Message::receiveHeader(): headerCount != m_HeaderLength")));
        // A header cut short is no reply; bytes that cannot begin one are
        // another protocol's.
        if (!couldBeginHeader(header, headerCount))
            noteAnsweredOutsideProtocol();
        return common::Error;
    }

    // The first field is always little-endian; any value but 1 there says the
    // peer wrote the other nineteen big-endian.
    HeaderFields fields;
    fields[0] = readField(header, false);
    const bool bigEndian = fields[0] != kLittleEndian;
    for (std::size_t i = 1; i < kHeaderFieldCount; ++i)
        fields[i] = readField(header + 4 * i, bigEndian);

    const std::uint32_t hmacLength = fields[15];
    const std::uint32_t ivecLength = fields[16];
    const std::uint32_t atagLength = fields[17];
    const std::uint32_t codeLength = fields[18];
    const std::uint32_t bodyLength = fields[19];
    const std::uint64_t blocksLength =
        std::uint64_t{hmacLength} + ivecLength + atagLength + codeLength + bodyLength;
    // Refused before anything is read or allocated for the blocks; the header
    // keeps the request's values, as after a short header.
    if (!BRINDLEX_CHECK(ivecLength == m_IvecLength) || !BRINDLEX_CHECK(atagLength == m_AtagLength)) {
        noteAnsweredOutsideProtocol();
        return common::Error;
    }
    if (!BRINDLEX_CHECK(blocksLength <= m_MaxBlocksLength)) {
        m_tooLargeToHold = blocksLength;
        return common::Error;
    }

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

int Message::receiveBlocks()
{
    // The header has checked the lengths of the IV and the tag.
    unsigned char ivec[m_IvecLength];
    unsigned char atag[m_AtagLength];
    ReceivedBlock hmac{std::string(), nullptr, m_hmacLength};
    ReceivedBlock ivecBlock{std::string(), ivec, m_ivecLength};
    ReceivedBlock atagBlock{std::string(), atag, m_atagLength};
    ReceivedBlock code{takeKeptBlock(m_codeLength), nullptr, m_codeLength};
    ReceivedBlock body{std::string(), nullptr, m_bodyLength};
    ReceivedBlock *const inOrder[] = {&hmac, &ivecBlock, &atagBlock, &code, &body};
    // Memory that cannot grow as far as the bytes that came is a reply too
    // large to hold, not the end of the program: what was read goes at once.
    try {
        receiveInOrder(inOrder, static_cast<int>(std::size(inOrder)));
    } catch (const std::bad_alloc &) {
        m_tooLargeToHold =
            std::uint64_t{m_hmacLength} + m_ivecLength + m_atagLength + m_codeLength + m_bodyLength;
        // The blocks keep what they held, with their lengths.
        m_hmacLength = static_cast<std::uint32_t>(m_hmac.size());
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
        m_bodyLength = static_cast<std::uint32_t>(m_body.size());
        return common::Error;
    }
    const bool placed = takeHmac(hmac) != common::Error && takeIvec(ivecBlock) != common::Error &&
                        takeAtag(atagBlock) != common::Error && takeCode(code) != common::Error &&
                        takeBody(body) != common::Error;
    // The request's cipher text, swapped out, or the bytes of a block cut
    // short or never reached: either memory serves the next exchange.
    ::keepBlock(std::move(code.bytes));
    return placed ? 0 : common::Error;
}

void Message::receiveInOrder(ReceivedBlock *const *blocks, int count)
{
    // A declared length is only a promise: the bytes are read over the memory
    // at hand, and beyond it a block grows only by as much as has arrived (or
    // one first step), whatever the header said. One read goes on over the
    // blocks that follow as far as their memory reaches, so that a reply that
    // came whole is read at once.
    constexpr int maxBlocks = 5;
    if (count > maxBlocks)
        return;
    int first = 0;
    for (;;) {
        while (first < count && blocks[first]->count == blocks[first]->wanted)
            ++first;
        if (first == count)
            break;
        ReceivedBlock &next = *blocks[first];
        if (next.count == next.room())
            next.bytes.resize(std::min(next.wanted, next.count + std::max(kFirstReadStep, next.count)));
        iovec parts[maxBlocks];
        int partCount = 0;
        std::size_t wanted = 0;
        for (int i = first; i < count; ++i) {
            ReceivedBlock &block = *blocks[i];
            const std::size_t room = block.room() - block.count;
            parts[partCount++] = {block.data() + block.count, room};
            wanted += room;
            if (block.count + room < block.wanted)
                break;
        }
        const std::size_t read = receiveExact(parts, partCount);
        std::size_t left = read;
        for (int i = 0; i < partCount && left > 0; ++i) {
            const std::size_t taken = std::min(left, parts[i].iov_len);
            blocks[first + i]->count += taken;
            left -= taken;
        }
        if (read < wanted)
            break;
    }
    for (int i = 0; i < count; ++i) {
        ReceivedBlock &block = *blocks[i];
        if (!block.fixed && block.count == block.wanted && block.bytes.size() > block.wanted)
            block.bytes.resize(block.wanted);
    }
}

// A block is swapped into place only when it came in full, so a cut block
// leaves the previous content as it was. The pointers give the failed checks
// the names they are logged under.
ssize_t Message::placeBlock(bool complete, ReceivedBlock &block, std::string &place, std::uint32_t &length)
{
    if (!complete) {
        length = static_cast<std::uint32_t>(place.size());
        return common::Error;
    }
    place.swap(block.bytes);
    return static_cast<ssize_t>(length);
}

ssize_t Message::takeHmac(ReceivedBlock &block)
{
    const ReceivedBlock *hmacMessageBlock = &block;
    return placeBlock(BRINDLEX_CHECK(hmacMessageBlock->length() == m_hmacLength), block, m_hmac,
                      m_hmacLength);
}

ssize_t Message::takeIvec(ReceivedBlock &block)
{
    const ReceivedBlock *ivecMessageBlock = &block;
    if (!BRINDLEX_CHECK(ivecMessageBlock->length() == m_ivecLength))
        return common::Error;
    std::copy_n(block.fixed, m_IvecLength, m_ivec.get());
    return static_cast<ssize_t>(m_ivecLength);
}

ssize_t Message::takeAtag(ReceivedBlock &block)
{
    const ReceivedBlock *atagMessageBlock = &block;
    if (!BRINDLEX_CHECK(atagMessageBlock->length() == m_atagLength))
        return common::Error;
    std::copy_n(block.fixed, m_AtagLength, m_atag.get());
    return static_cast<ssize_t>(m_atagLength);
}

ssize_t Message::takeCode(ReceivedBlock &block)
{
    const ReceivedBlock *codeMessageBlock = &block;
    return placeBlock(BRINDLEX_CHECK(codeMessageBlock->length() == m_codeLength), block, m_code,
                      m_codeLength);
}

ssize_t Message::takeBody(ReceivedBlock &block)
{
    const ReceivedBlock *bodyMessageBlock = &block;
    return placeBlock(BRINDLEX_CHECK(bodyMessageBlock->length() == m_bodyLength), block, m_body,
                      m_bodyLength);
}

int Message::encrypt(const unsigned char *key)
{
    const int result = encrypt(key, m_body);
    if (result > 0) {
        m_body.clear();
        m_bodyLength = 0;
    }
    return result;
}

int Message::encrypt(const unsigned char *key, const std::string &body)
{
    // Without its key a body must not go out under some other key.
    if (key == nullptr)
        return -1;
    if (body.empty())
        return 1;
    // A repeated nonce under one key would give GCM away, so a failed draw
    // stops the message rather than sending it with a predictable IV.
    if (RAND_bytes(m_ivec.get(), static_cast<int>(m_IvecLength)) != 1)
        throw OpenSSLRuntimeError("RAND_bytes");
    std::string cipherText = takeKeptBlock(body.size());
    cipherText.resize(body.size());
    const int result = AesGcmEncrypt(body.data(), reinterpret_cast<unsigned char *>(cipherText.data()),
                                     body.size(), key, m_ivec.get(), m_atag.get());
    if (result > 0) {
        m_code = std::move(cipherText);
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
    }
    return result;
}

int Message::decrypt(const unsigned char *key)
{
    if (key == nullptr)
        return -1;
    if (m_code.empty())
        return 1;
    unsigned char *const code = codeData();
    const int result = AesGcmDecrypt(code, code, m_code.size(), key, m_ivec.get(), m_atag.get());
    if (result < 1) {
        // The bytes were decrypted in place before the tag was judged; GCM's
        // counter mode runs the same both ways, so encrypting them again with
        // the same key and IV puts the received cipher text back.
        unsigned char scratchTag[m_AtagLength];
        AesGcmEncrypt(code, code, m_code.size(), key, m_ivec.get(), scratchTag);
        return result;
    }
    m_code.resize(static_cast<std::size_t>(result));
    m_body = std::move(m_code);
    m_bodyLength = static_cast<std::uint32_t>(m_body.size());
    m_code = std::string();
    m_codeLength = 0;
    return result;
}

std::string Message::takeBody()
{
    std::string body = std::move(m_body);
    m_body = std::string();
    m_bodyLength = 0;
    return body;
}

int Message::certifyHmac(const std::string &hmac) const
{
    return !hmac.empty() && hmac == m_hmac ? 0 : common::Error;
}
