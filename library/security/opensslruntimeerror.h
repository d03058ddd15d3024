// Thrown when a libcrypto call fails; the text is the name of that call, so a
// log line or a failed test points straight at it.
#pragma once

#include <stdexcept>
#include <string>

class OpenSSLRuntimeError : public std::runtime_error
{
public:
    explicit OpenSSLRuntimeError(const std::string &call)
        : std::runtime_error(call)
    {
    }
};
