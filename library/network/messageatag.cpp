/*
 * Gives each message its own tag buffer, zeroed by make_unique.
 */
#include "network/messageatag.h"

MessageAtag::MessageAtag()
    : m_atag(std::make_unique<unsigned char[]>(m_AtagLength))
{
}

MessageAtag::~MessageAtag() = default;
