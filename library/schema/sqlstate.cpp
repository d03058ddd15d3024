/*
 * Undoes pack by reading six bits per character, lowest first: 83906754 becomes "23505", and 0
 * "00000".
 */
#include "schema/sqlstate.h"

namespace sqlstate {

std::string unpack(std::int32_t code)
{
    const auto bits = static_cast<std::uint32_t>(code);
    std::string state(Length, '0');
    for (std::size_t i = 0; i < Length; ++i) {
        state[i] = static_cast<char>(((bits >> (6 * i)) & 0x3Fu) + '0');
    }
    return state;
}

} // namespace sqlstate
