// SQLSTATE codes as the server's diagnostic record (SQLDiagRec) carries them:
// as five characters in `sqls` and packed six bits per character in `sqlc`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sqlstate {

inline constexpr std::size_t Length = 5;

// PostgreSQL's MAKE_SQLSTATE: character i, less '0' and masked to six bits,
// lands at bit 6*i, so the first character takes the lowest bits. Characters
// past the fifth are ignored.
constexpr std::int32_t pack(std::string_view state)
{
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < state.size() && i < Length; ++i) {
        code |= (static_cast<std::uint32_t>(state[i] - '0') & 0x3Fu) << (6 * i);
    }
    return static_cast<std::int32_t>(code);
}

// The five characters of a packed code; 0 gives "00000".
std::string unpack(std::int32_t code);

inline constexpr std::string_view UniqueViolationText = "23505";
inline constexpr std::string_view ForeignKeyViolationText = "23503";
inline constexpr std::int32_t UniqueViolation = pack(UniqueViolationText);
inline constexpr std::int32_t ForeignKeyViolation = pack(ForeignKeyViolationText);
// The state of a statement the user lacks the right for.
inline constexpr std::string_view InsufficientPrivilegeText = "42501";
inline constexpr std::int32_t InsufficientPrivilege = pack(InsufficientPrivilegeText);

} // namespace sqlstate
