/*
 * Replaces or resizes the cipher text, then takes the length from the string itself.
 */
#include "network/messagecode.h"

MessageCode::MessageCode() = default;

MessageCode::~MessageCode() = default;

void MessageCode::setCode(const std::basic_string<unsigned char> &code)
{
    m_code.assign(reinterpret_cast<const char *>(code.data()), code.size());
    m_codeLength = static_cast<std::uint32_t>(m_code.size());
}

void MessageCode::resizeCode(std::size_t n)
{
    // Growing keeps the bytes already there; shrinking drops the tail.
    m_code.resize(n, '\0');
    m_codeLength = static_cast<std::uint32_t>(m_code.size());
}
