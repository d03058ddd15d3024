// The escaping of an audit record's extension value over arbitrary bytes: the
// escaped text never ends its pair or its line, holds no control or format
// character and only well-formed UTF-8, and unescaping gives the value back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QList>
#include <QString>

#include "gui/log/cef.h"

namespace {

// The UTF-8 bytes of a code point.
std::string utf8(unsigned long codePoint)
{
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

// The escaped text as Qt reads it, which replaces what is not UTF-8.
void requireCleanText(const std::string &escaped)
{
    const QString text = QString::fromUtf8(escaped.data(), static_cast<qsizetype>(escaped.size()));
    if (text.toStdString() != escaped)
        std::abort(); // a byte outside UTF-8 was let through
    for (const char32_t c : text.toUcs4()) {
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
            QChar::category(c) == QChar::Other_Format || (c >= 0xE0000 && c <= 0xE007F))
            std::abort(); // a control or format character was let through
    }
}

// The hex digits at `at`, as a number; aborts where they are missing.
unsigned long hexAt(const std::string &escaped, std::size_t at, std::size_t digits)
{
    if (at + digits > escaped.size())
        std::abort();
    const std::string hex = escaped.substr(at, digits);
    if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        std::abort();
    return std::stoul(hex, nullptr, 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char *>(data), size);
    const std::string escaped = cef::extension(value);
    requireCleanText(escaped);
    std::string unescaped;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c == '\n' || c == '\r' || c == '=' || c == '\0')
            std::abort(); // a bare line end, NUL or separator escaped the escaping
        if (c != '\\') {
            unescaped += c;
            continue;
        }
        if (++i == escaped.size())
            std::abort(); // a lone backslash at the end would escape what follows
        switch (escaped[i]) {
        case '\\':
        case '=':
            unescaped += escaped[i];
            break;
        case 'n':
            unescaped += '\n';
            break;
        case 'r':
            unescaped += '\r';
            break;
        case 'x':
            unescaped += static_cast<char>(hexAt(escaped, i + 1, 2));
            i += 2;
            break;
        case 'u':
            unescaped += utf8(hexAt(escaped, i + 1, 4));
            i += 4;
            break;
        case 'U':
            unescaped += utf8(hexAt(escaped, i + 1, 8));
            i += 8;
            break;
        default:
            std::abort();
        }
    }
    if (unescaped != value)
        std::abort();
    return 0;
}
