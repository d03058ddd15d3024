/*
 * Allocates the 16 bytes of the vector, zeroed by make_unique.
 */
#include "network/messageivec.h"

MessageIvec::MessageIvec()
    : m_ivec(std::make_unique<unsigned char[]>(m_IvecLength))
{
}

MessageIvec::~MessageIvec() = default;
