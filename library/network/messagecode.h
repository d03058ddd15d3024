// The cipher-text ("code") block of a wire message. Its bytes are kept in a
// char string so that a reply can be decrypted in place and handed on as the
// plain text without a second copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MessageCode
{
public:
    MessageCode();
    virtual ~MessageCode();

    MessageCode(const MessageCode &) = delete;
    MessageCode &operator=(const MessageCode &) = delete;

    // A view of the block's bytes, valid until the block changes.
    std::basic_string_view<unsigned char> getCode() const
    {
        return {reinterpret_cast<const unsigned char *>(m_code.data()), m_code.size()};
    }
    std::uint32_t getCodeLength() const { return m_codeLength; }
    void setCode(const std::basic_string<unsigned char> &code);
    // New bytes are zero.
    void resizeCode(std::size_t n);

protected:
    unsigned char *codeData() { return reinterpret_cast<unsigned char *>(m_code.data()); }

    std::string m_code;
    std::uint32_t m_codeLength = 0;
};
