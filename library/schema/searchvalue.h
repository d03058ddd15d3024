// Limits and the cut of the text values that search dialogs put into the
// filter lists of select requests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace searchvalue {

// Byte limits of a filter value in UTF-8, by what it is matched against.
inline constexpr std::size_t NameBytes = 64;
inline constexpr std::size_t SubjectBytes = 256;
inline constexpr std::size_t ContentBytes = 2000;

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a
// character boundary, so a cut value stays valid UTF-8 for the serializer.
std::string cutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace searchvalue
