/*
 * Turns a password hash into a random salt plus a PBKDF2 digest, both as hex text, and checks a
 * later hash by repeating the derivation with the salt read back from the record's first half.
 */
#include "support/standinpassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int Iterations = 4096;
constexpr int DerivedBytes = 16;
constexpr int SaltBytes = 16;
// Two hex digits per byte: 2 * (16 + 16) = 64 characters, salt first.
constexpr std::size_t RecordLength = 2 * (SaltBytes + DerivedBytes);

std::string hex(const unsigned char *bytes, std::size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace

std::string StandInPassword::record(const std::string &passwordHash)
{
    unsigned char salt[SaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1)
        throw std::runtime_error("stand-in: RAND_bytes failed");
    // The salt enters the derivation as its text.
    const std::string saltText = hex(salt, sizeof salt);
    return saltText + derive(passwordHash, saltText);
}

bool StandInPassword::matches(const std::string &passwordHash, const std::string &record)
{
    if (record.size() != RecordLength)
        return false;
    const std::size_t half = RecordLength / 2;
    // The first 32 characters go in as text, just as record used them; decoding them to bytes
    // would give another digest.
    const std::string derived = derive(passwordHash, record.substr(0, half));
    // CRYPTO_memcmp takes the same time wherever the halves differ; the size test keeps it from
    // reading past derived.
    return derived.size() == half && CRYPTO_memcmp(derived.data(), record.data() + half, half) == 0;
}

std::string StandInPassword::derive(const std::string &passwordHash, const std::string &saltText)
{
    unsigned char derived[DerivedBytes];
    if (PKCS5_PBKDF2_HMAC(passwordHash.data(), static_cast<int>(passwordHash.size()),
                          reinterpret_cast<const unsigned char *>(saltText.data()),
                          static_cast<int>(saltText.size()), Iterations, EVP_sha1(), DerivedBytes,
                          derived) != 1)
        throw std::runtime_error("stand-in: PKCS5_PBKDF2_HMAC failed");
    return hex(derived, sizeof derived);
}
