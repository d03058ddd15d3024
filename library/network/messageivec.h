// The initialisation-vector block of a wire message: always 16 bytes, of which
// AES-GCM uses the first 12 as its nonce.
#pragma once

#include <cstdint>
#include <memory>

class MessageIvec
{
public:
    static constexpr std::uint32_t m_IvecLength = 16;

    MessageIvec();
    virtual ~MessageIvec();

    MessageIvec(const MessageIvec &) = delete;
    MessageIvec &operator=(const MessageIvec &) = delete;

    unsigned char *getIvec() { return m_ivec.get(); }
    const unsigned char *getIvec() const { return m_ivec.get(); }
    std::uint32_t getIvecLength() const { return m_ivecLength; }

protected:
    // Zero until a body is encrypted, so an empty-body message never sends
    // stale memory.
    std::unique_ptr<unsigned char[]> m_ivec;
    std::uint32_t m_ivecLength = m_IvecLength;
};
