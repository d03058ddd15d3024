// One wire message, request or reply: the header and its five blocks, the
// body's AES-128-GCM encryption and its own TCP connection. The dispatcher
// makes one per exchange; the reply is received into the request's object.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include <sys/types.h>

#include "network/messageatag.h"
#include "network/messagebody.h"
#include "network/messagechannel.h"
#include "network/messagecode.h"
#include "network/messageheader.h"
#include "network/messagehmac.h"
#include "network/messageivec.h"

class Message
    : public MessageHeader
    , public MessageHmac
    , public MessageIvec
    , public MessageAtag
    , public MessageCode
    , public MessageBody
    , public MessageChannel
{
public:
    // The largest reply body read: a reply message is parsed from at most
    // this many bytes, so a longer body could never be read. Up to it a reply
    // is read however large (a listing carries whole bodies, one per row, and
    // has no row limit), as far as memory allows: memory grows only as bytes
    // arrive, and the exchange's wait grows only with what has come.
    static constexpr std::uint64_t m_MaxBodyLength = std::numeric_limits<int>::max();
    // Its framing: the IV and the tag, and an HMAC text of at most a SHA-512
    // digest in hexadecimal (nothing in the client reads it).
    static constexpr std::uint64_t m_MaxHmacLength = 128;
    // A reply header that declares blocks adding up to more than this is
    // refused at once, before anything is read or allocated for them.
    static constexpr std::uint64_t m_MaxBlocksLength =
        m_MaxHmacLength + m_IvecLength + m_AtagLength + m_MaxBodyLength;

    Message(unsigned short port, const char *host);
    ~Message() override;

    // The whole message's byte count, or -1.
    ssize_t send();
    // 0 when the header and all five blocks arrived, else -1.
    int receive();

    // 1 when there is nothing to encrypt, else the cipher-text length; -1 for
    // a null key, with the body left as it was. Library failures throw.
    int encrypt(const unsigned char *key);
    // The same for a body held elsewhere: the cipher text goes straight into
    // the code block, and the body block stays empty.
    int encrypt(const unsigned char *key, const std::string &body);
    // 1 when there is no cipher text, -1 for a null key or when the tag is
    // rejected, else the plain-text length. The code block is decrypted in
    // place and becomes the body, so a reply is held once.
    int decrypt(const unsigned char *key);
    // Hands the body over (the reply, after decrypt()); the block is empty after.
    std::string takeBody();

    int certifyHmac(const std::string &hmac) const;

    // Gives a spent block (a reply the caller has done with) to the calling
    // thread's next exchanges, which write over it instead of fetching and
    // filling new memory; a block too large to keep is freed.
    static void keepBlock(std::string &&block);

    // Whether the last receive() failed on a reply larger than the client
    // can hold: a header that declared more than m_MaxBlocksLength, or blocks
    // the memory could not grow to. A reply came, but not one the client can
    // read.
    bool tooLargeToHold() const { return m_tooLargeToHold != 0; }
    // The calling thread's last receive() that failed so: the bytes its
    // header declared for the blocks; 0 when its last receive() did not.
    // Lets the window that asked say how much it asked for.
    static std::uint64_t lastTooLargeLength();

    ssize_t receiveHeader();

private:
    // One block after the header on its way in: read over the memory at hand
    // and beyond it grown only as bytes arrive, or, for a block of fixed
    // length, read straight into its array.
    struct ReceivedBlock
    {
        std::string bytes;
        unsigned char *fixed = nullptr;
        std::size_t wanted = 0;
        std::size_t count = 0;
        std::size_t length() const { return count; }
        char *data() { return fixed ? reinterpret_cast<char *>(fixed) : bytes.data(); }
        // How far the block can be read without growing.
        std::size_t room() const { return fixed ? wanted : std::min(wanted, bytes.size()); }
    };
    // The five blocks the header declared, put in their places: 0, or -1 when
    // one is short.
    int receiveBlocks();
    // Reads the blocks in wire order, each read over as many of them as the
    // memory at hand reaches; stops short when the peer closed, failed, went
    // idle or ran out of time.
    void receiveInOrder(ReceivedBlock *const *blocks, int count);
    // Put a received block in its place: its length, or -1 when it is short.
    ssize_t takeHmac(ReceivedBlock &block);
    ssize_t takeIvec(ReceivedBlock &block);
    ssize_t takeAtag(ReceivedBlock &block);
    ssize_t takeCode(ReceivedBlock &block);
    ssize_t takeBody(ReceivedBlock &block);
    // Swaps a complete block into `place`; a short one leaves `place` and puts
    // its length back.
    static ssize_t placeBlock(bool complete, ReceivedBlock &block, std::string &place, std::uint32_t &length);

    // The blocks' declared length when they are too large to hold, else 0.
    std::uint64_t m_tooLargeToHold = 0;
};
