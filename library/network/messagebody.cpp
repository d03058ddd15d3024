/*
 * Copies the plain text in and keeps its length in step.
 */
#include "network/messagebody.h"

MessageBody::MessageBody() = default;

MessageBody::~MessageBody() = default;

void MessageBody::setBody(const std::string &body)
{
    m_body = body;
    m_bodyLength = static_cast<std::uint32_t>(m_body.size());
}
