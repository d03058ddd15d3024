// Thrown when a crypto function is given input of a length it cannot take
// (a password hash or record of the wrong size, an empty length argument).
#pragma once

#include <stdexcept>
#include <string>

class CryptoLengthError : public std::length_error
{
public:
    explicit CryptoLengthError(const std::string &what)
        : std::length_error(what)
    {
    }
};
