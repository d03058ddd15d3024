/*
 * Tests and changes single bits of a 32-bit word that is passed by value.
 */
#include "core/proxy/proxy.h"

#include <stdexcept>

namespace {
constexpr unsigned WordBits = 32;
} // namespace

Proxy::~Proxy() = default;

bool Proxy::getBit(unsigned bit, std::uint32_t word) const
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the check first.
    if (bit >= WordBits)
        throw std::out_of_range("bitset test argument out of range");
    return ((word >> bit) & 1U) != 0;
}

std::uint32_t Proxy::setBit(unsigned bit, std::uint32_t word, bool value) const
{
    if (bit >= WordBits)
        throw std::out_of_range("bitset set argument out of range");
    const std::uint32_t mask = std::uint32_t{1} << bit;
    return value ? (word | mask) : (word & ~mask);
}
