// The HMAC block of a wire message. The client sends it empty and checks it
// only on request (Message::certifyHmac).
#pragma once

#include <cstdint>
#include <string>

class MessageHmac
{
public:
    MessageHmac();
    virtual ~MessageHmac();

    MessageHmac(const MessageHmac &) = delete;
    MessageHmac &operator=(const MessageHmac &) = delete;

    std::string getHmac() const { return m_hmac; }
    std::uint32_t getHmacLength() const { return m_hmacLength; }
    void setHmac(const std::string &hmac);

protected:
    std::string m_hmac;
    std::uint32_t m_hmacLength = 0;
};
