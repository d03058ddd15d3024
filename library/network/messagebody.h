// The plain-text block of a wire message. A request's body moves into the code
// block when it is encrypted, so it travels empty.
#pragma once

#include <cstdint>
#include <string>

class MessageBody
{
public:
    MessageBody();
    virtual ~MessageBody();

    MessageBody(const MessageBody &) = delete;
    MessageBody &operator=(const MessageBody &) = delete;

    const std::string &getBody() const { return m_body; }
    std::uint32_t getBodyLength() const { return m_bodyLength; }
    void setBody(const std::string &body);

protected:
    std::string m_body;
    std::uint32_t m_bodyLength = 0;
};
