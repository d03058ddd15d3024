#include "gui/log/cef.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr unsigned char LastControl = 0x1F;
constexpr unsigned char Delete = 0x7F;

// A control character other than the tab: a NUL would end the C string the
// system log is handed, cutting off the pairs after it; the others rewrite
// what a terminal shows of the record.
bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte <= LastControl && c != '\t') || byte == Delete;
}

} // namespace

namespace cef {

std::string extension(const std::string &value)
{
    std::string escaped;
    escaped.reserve(value.size() + value.size() / 8);
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '=':
            escaped += "\\=";
            break;
        // A raw line break would let a name or subject start a forged record
        // of its own in the system log.
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            if (isControl(c)) {
                const auto byte = static_cast<unsigned char>(c);
                escaped += "\\x";
                escaped += HexDigits[byte >> 4];
                escaped += HexDigits[byte & 0x0F];
            } else {
                escaped += c;
            }
            break;
        }
    }
    return escaped;
}

} // namespace cef
