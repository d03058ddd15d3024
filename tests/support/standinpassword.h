// The server's stored form of a password: a random salt and the password's
// hash derived with PBKDF2 under that salt, both as hexadecimal text. The
// stand-in makes it for its demo accounts and checks log-ons against it once
// a user has changed the password, on OpenSSL alone.
#pragma once

#include <string>

class StandInPassword
{
public:
    // A record of the hash the client sends, with a fresh salt.
    static std::string record(const std::string &passwordHash);
    // Whether `passwordHash` is the hash the record was made of.
    static bool matches(const std::string &passwordHash, const std::string &record);

private:
    static std::string derive(const std::string &passwordHash, const std::string &saltText);
};
