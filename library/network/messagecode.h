// The cipher-text ("code") block of a wire message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MessageCode
{
public:
    MessageCode();
    virtual ~MessageCode();

    MessageCode(const MessageCode &) = delete;
    MessageCode &operator=(const MessageCode &) = delete;

    const std::basic_string<unsigned char> &getCode() const { return m_code; }
    std::uint32_t getCodeLength() const { return m_codeLength; }
    void setCode(const std::basic_string<unsigned char> &code);
    // New bytes are zero.
    void resizeCode(std::size_t n);

protected:
    std::basic_string<unsigned char> m_code;
    std::uint32_t m_codeLength = 0;
};
