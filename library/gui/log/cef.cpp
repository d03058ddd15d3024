#include "gui/log/cef.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

struct CodePointRange
{
    char32_t first;
    char32_t last;
};

// The code points a terminal or a viewer acts on rather than shows, or shows
// as nothing: the C0 controls but the tab, DEL and the C1 controls (U+009B
// starts an escape sequence as ESC [ does, U+0085 ends a line), the line and
// paragraph separators, and every format character of Unicode: the
// bidirectional marks, embeddings, overrides and isolates reorder what the
// record shows around them, and the invisible ones (zero-width spaces and
// joiners, the soft hyphen, the byte-order mark, the tags) would let two
// different names read the same. A NUL would also end the C string the system
// log is handed, cutting off the pairs after it.
constexpr CodePointRange EscapedCharacters[] = {
    {0x0000, 0x0008},   {0x000A, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
};

bool isEscaped(char32_t codePoint)
{
    for (const CodePointRange &range : EscapedCharacters)
        if (codePoint >= range.first && codePoint <= range.last)
            return true;
    return false;
}

// A well-formed UTF-8 sequence: its code point and its length in bytes.
struct Utf8Sequence
{
    char32_t codePoint = 0;
    std::size_t length = 0; // 0: the byte there starts no well-formed sequence
};

// The sequence that starts at `at`, by the table of well-formed byte
// sequences of the Unicode standard (no overlong forms, no surrogates,
// nothing above U+10FFFF).
Utf8Sequence sequenceAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    Utf8Sequence sequence;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        sequence = {lead & 0x1Fu, 2};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        sequence = {lead & 0x0Fu, 3};
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        sequence = {lead & 0x07u, 4};
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    if (sequence.length > text.size() - at)
        return {};
    for (std::size_t i = 1; i < sequence.length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < low || next > high)
            return {};
        low = 0x80;
        high = 0xBF;
        sequence.codePoint = (sequence.codePoint << 6) | (next & 0x3Fu);
    }
    return sequence;
}

void appendHex(std::string &escaped, char32_t value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        escaped += HexDigits[(value >> shift) & 0x0Fu];
}

// The bytes of the escape or the character that starts at `at` in an
// escaped value.
std::size_t unitLength(std::string_view escaped, std::size_t at)
{
    std::size_t length = 1;
    if (escaped[at] == '\\' && at + 1 < escaped.size()) {
        switch (escaped[at + 1]) {
        case 'x':
            length = 4;
            break;
        case 'u':
            length = 6;
            break;
        case 'U':
            length = 10;
            break;
        default:
            length = 2;
            break;
        }
    } else {
        length = std::max<std::size_t>(sequenceAt(escaped, at).length, 1);
    }
    return std::min(length, escaped.size() - at);
}

} // namespace

namespace cef {

std::string extension(const std::string &value)
{
    std::string escaped;
    escaped.reserve(value.size() + value.size() / 8);
    for (std::size_t at = 0; at < value.size();) {
        const Utf8Sequence sequence = sequenceAt(value, at);
        if (sequence.length == 0) {
            // A byte outside UTF-8: a terminal that reads the log as eight-bit
            // text would take 0x9B for a control.
            escaped += "\\x";
            appendHex(escaped, static_cast<unsigned char>(value[at]), 2);
            ++at;
            continue;
        }
        const char32_t c = sequence.codePoint;
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '=') {
            escaped += "\\=";
        } else if (c == '\r') {
            // A raw line break would let a name or subject start a forged
            // record of its own in the system log.
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (isEscaped(c) && c < 0x80) {
            escaped += "\\x";
            appendHex(escaped, c, 2);
        } else if (isEscaped(c) && c <= 0xFFFF) {
            escaped += "\\u";
            appendHex(escaped, c, 4);
        } else if (isEscaped(c)) {
            escaped += "\\U";
            appendHex(escaped, c, 8);
        } else {
            escaped.append(value, at, sequence.length);
        }
        at += sequence.length;
    }
    return escaped;
}

std::string cut(const std::string &escaped, std::size_t maxBytes)
{
    if (escaped.size() <= maxBytes)
        return escaped;
    constexpr std::size_t MarkBytes = sizeof CutMark - 1;
    const std::size_t room = maxBytes > MarkBytes ? maxBytes - MarkBytes : 0;
    std::size_t end = 0;
    while (end < escaped.size()) {
        const std::size_t next = end + unitLength(escaped, end);
        if (next > room)
            break;
        end = next;
    }
    return escaped.substr(0, end) + CutMark;
}

} // namespace cef
