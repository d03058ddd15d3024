#include "gui/log/cef.h"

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
            escaped += c;
            break;
        }
    }
    return escaped;
}

} // namespace cef
