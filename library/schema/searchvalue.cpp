#include "schema/searchvalue.h"

namespace searchvalue {

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

std::string cutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // The byte just past the limit belongs to a character that would be split
    // when it continues one; step back to where that character begins.
    std::size_t end = maxBytes;
    while (end > 0 && isContinuationByte(text[end])) {
        --end;
    }
    return std::string(text.substr(0, end));
}

} // namespace searchvalue
