// Root of the record accessors: the bit operations every reader and writer
// uses on the 32-bit words of the records.
#pragma once

#include <cstdint>

class Proxy
{
public:
    Proxy() = default;
    virtual ~Proxy();

    // Throws std::out_of_range for a bit number of 32 or more.
    bool getBit(unsigned bit, std::uint32_t word) const;
    // Returns the word with the bit set or cleared; the argument is left as it is.
    std::uint32_t setBit(unsigned bit, std::uint32_t word, bool value) const;
};
