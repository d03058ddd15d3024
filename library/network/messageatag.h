// The authentication-tag block of a wire message: the full 16-byte AES-GCM tag.
#pragma once

#include <cstdint>
#include <memory>

class MessageAtag
{
public:
    static constexpr std::uint32_t m_AtagLength = 16;

    MessageAtag();
    virtual ~MessageAtag();

    MessageAtag(const MessageAtag &) = delete;
    MessageAtag &operator=(const MessageAtag &) = delete;

    unsigned char *getAtag() { return m_atag.get(); }
    const unsigned char *getAtag() const { return m_atag.get(); }
    std::uint32_t getAtagLength() const { return m_atagLength; }

protected:
    // Zero until a body is encrypted.
    std::unique_ptr<unsigned char[]> m_atag;
    std::uint32_t m_atagLength = m_AtagLength;
};
