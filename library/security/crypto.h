// The client's crypto toolbox over libcrypto: salted SHA-256 hashes of user
// names and passwords, PBKDF2 password records, HMAC-SHA1, AES-128-CTR and
// AES-128-GCM, and the SHA-1 hash that names web pages.
//
// A length that goes with a character pointer counts the terminating NUL of
// the text, so length - 1 bytes are processed (a length of 0 is refused); the
// string overloads pass size() + 1. The AES functions take exact byte counts.
// Hex output is upper case.
#pragma once

#include <cstddef>
#include <string>

#include "security/cryptolengtherror.h"
#include "security/opensslruntimeerror.h"

namespace crypto {
// Appended to a user name before it is hashed; the server hashes the same way.
inline constexpr char UserNameSalt[] = "7C2E91D04FA3B65E17D29C03A6BF5142";
// Appended to a password before it is hashed.
inline constexpr char PasswordSalt[] = "3E7B0C94D2A15BF6C09E4B72D5A3C27F";
// Characters of generated passwords and codes: no i, l, o, 0 or 1 to misread.
inline constexpr char CodeAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";

inline constexpr int Pbkdf2Iterations = 4096;
inline constexpr int Pbkdf2KeyLength = 16;
inline constexpr std::size_t AesKeyLength = 16;
inline constexpr std::size_t GcmIvLength = 12;
inline constexpr std::size_t GcmTagLength = 16;
// Length of a password hash and of the stored password record.
inline constexpr std::size_t PasswordHashLength = 64;
} // namespace crypto

std::string HashText(const char *text, std::size_t length);
std::string HashText(const std::string &text);

std::string HashUserName(const std::string &name);
std::string HashPassword(const std::string &password);

std::string HashPassword(const char *password, std::size_t passwordLength, const unsigned char *salt,
                         std::size_t saltLength, int iterations, int keyLength);
std::string HashPassword(const char *password, std::size_t passwordLength, const unsigned char *salt,
                         std::size_t saltLength);
std::string HashPassword(const std::string &password, const std::string &salt);

std::string EncodePassword(const std::string &passwordHash);
bool DecodePassword(const std::string &passwordHash, const std::string &record);

std::string HashMessage(const unsigned char *data, std::size_t length, const char *key, int keyLength);
std::string HashMessage(const unsigned char *data, std::size_t length);
std::string HashMessage(const std::string &data);

void AesCtrEncrypt(const unsigned char *in, unsigned char *out, std::size_t length, const unsigned char *key,
                   const unsigned char *iv);
void AesCtrEncrypt(const char *in, unsigned char *out, std::size_t length, const unsigned char *key,
                   const unsigned char *iv);

// The GCM functions may work in place (plain and cipher the same buffer), so a
// message body need not be held twice.
int AesGcmEncrypt(const unsigned char *plain, unsigned char *cipher, std::size_t length,
                  const unsigned char *key, const unsigned char *iv, unsigned char *tag);
int AesGcmEncrypt(const char *plain, unsigned char *cipher, std::size_t length, const unsigned char *key,
                  const unsigned char *iv, unsigned char *tag);

int AesGcmDecrypt(const unsigned char *cipher, unsigned char *plain, std::size_t length,
                  const unsigned char *key, const unsigned char *iv, unsigned char *tag);
int AesGcmDecrypt(const unsigned char *cipher, char *plain, std::size_t length, const unsigned char *key,
                  const unsigned char *iv, unsigned char *tag);

std::string HashUrl(const std::string &url);

// Overwrites the text's bytes with zeros in a way the compiler keeps, then
// empties it: for secrets (keys, hashes, codes) once they have been used.
void WipeText(std::string &text);
