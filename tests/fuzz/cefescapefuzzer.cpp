// The escaping of an audit record's extension value over arbitrary bytes: the
// escaped text never ends its pair or its line, and unescaping gives the
// value back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gui/log/cef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char *>(data), size);
    const std::string escaped = cef::extension(value);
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
        case 'x': {
            if (i + 2 >= escaped.size())
                std::abort();
            const std::string hex = escaped.substr(i + 1, 2);
            if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
                std::abort();
            unescaped += static_cast<char>(std::stoi(hex, nullptr, 16));
            i += 2;
            break;
        }
        default:
            std::abort();
        }
    }
    if (unescaped != value)
        std::abort();
    return 0;
}
