/*
 * Stores the HMAC bytes and keeps their length in step with them.
 */
#include "network/messagehmac.h"

MessageHmac::MessageHmac() = default;

MessageHmac::~MessageHmac() = default;

void MessageHmac::setHmac(const std::string &hmac)
{
    m_hmac = hmac;
    m_hmacLength = static_cast<std::uint32_t>(m_hmac.size());
}
