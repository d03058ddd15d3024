/*
 * Hashes texts, derives and checks password records, and encrypts data with AES, all through
 * OpenSSL. Lengths given to the pointer forms of HashText, HashPassword and HashMessage count a
 * terminating NUL, which is taken off before use; the AES functions take plain byte counts.
 * HashPassword with one argument gives a salted hash, while EncodePassword turns a password hash
 * into a record that DecodePassword can check. Bad lengths throw CryptoLengthError and library
 * failures OpenSSLRuntimeError; a rejected GCM tag is returned as -1 instead. Contexts are held by
 * smart pointers, so a throw frees or keeps them correctly.
 */
#include "security/crypto.h"

#include <climits>
#include <memory>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

namespace {
// Upper case is part of the format: the hex texts are compared and fed into further derivations as
// characters, so lower-case digits would change the results.
constexpr char HexDigits[] = "0123456789ABCDEF";

// Texts of CryptoLengthError.
constexpr char BadPassSize[] = "bad pass size";
constexpr char BadKeySize[] = "bad key size";
constexpr char BadDigestLength[] = "bad digest length";
constexpr char BadDataSize[] = "bad data size";
constexpr char BadSaltSize[] = "bad salt size";

// Only the message hash uses it, and nothing in the client sends such a hash.
constexpr char MessageHashKey[] = "5D1A8C3E0F7B2946A1C8E3D7B05F9264";
constexpr std::size_t Sha1DigestLength = 20;
// Becomes 32 hex characters, which must be exactly half of PasswordHashLength because
// DecodePassword cuts the record there.
constexpr std::size_t PasswordSaltBytes = 16;

// This deleter and those below let unique_ptr release OpenSSL objects on every way out, including
// a throw between two steps.
struct EvpMdCtxDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
struct EvpCipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
struct EvpCipherDeleter
{
    void operator()(EVP_CIPHER *cipher) const { EVP_CIPHER_free(cipher); }
};
struct EvpMacDeleter
{
    void operator()(EVP_MAC *mac) const { EVP_MAC_free(mac); }
};
struct EvpMacCtxDeleter
{
    void operator()(EVP_MAC_CTX *context) const { EVP_MAC_CTX_free(context); }
};
using EvpMdCtxPtr = std::unique_ptr<EVP_MD_CTX, EvpMdCtxDeleter>;
using EvpCipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, EvpCipherCtxDeleter>;
using EvpMacPtr = std::unique_ptr<EVP_MAC, EvpMacDeleter>;
using EvpMacCtxPtr = std::unique_ptr<EVP_MAC_CTX, EvpMacCtxDeleter>;

// Two characters per byte, high half first, so 0x0A gives "0A" and leading zeros are kept.
std::string toHex(const unsigned char *bytes, std::size_t length)
{
    std::string hex;
    hex.reserve(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        hex.push_back(HexDigits[bytes[i] >> 4]);
        hex.push_back(HexDigits[bytes[i] & 0x0F]);
    }
    return hex;
}

// A length that counts a terminating NUL: 0 would wrap round to the largest
// size and read far past the text, so it is refused.
std::size_t withoutNul(std::size_t lengthWithNul, const char *error)
{
    if (lengthWithNul == 0)
        throw CryptoLengthError(error);
    return lengthWithNul - 1;
}

// The libcrypto calls below take int lengths.
int asIntLength(std::size_t length, const char *error)
{
    if (length > static_cast<std::size_t>(INT_MAX))
        throw CryptoLengthError(error);
    return static_cast<int>(length);
}

// The call names that an error reports for each step. They are labels only: digestHex runs the EVP
// functions whatever the names say.
struct DigestNames
{
    const char *init;
    const char *update;
    const char *final;
};

std::string digestHex(const EVP_MD *type, const void *data, std::size_t length, const DigestNames &names)
{
    EvpMdCtxPtr context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1)
        throw OpenSSLRuntimeError(names.init);
    if (EVP_DigestUpdate(context.get(), data, length) != 1)
        throw OpenSSLRuntimeError(names.update);
    // Sized for the largest digest; the final call sets the real length, 32 for SHA-256 and 20 for
    // SHA-1, and only that much is converted.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &digestLength) != 1)
        throw OpenSSLRuntimeError(names.final);
    return toHex(digest, digestLength);
}

// Gives the caller a context of its own, freed when the pointer goes out of scope, unlike the one
// gcmContext keeps for the thread.
EvpCipherCtxPtr newCipherContext()
{
    EvpCipherCtxPtr context(EVP_CIPHER_CTX_new());
    if (!context)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_new");
    return context;
}

// Every message body goes through AES-128-GCM: the cipher is looked up in the
// provider once, and each thread keeps one context that every message on it
// re-initialises, instead of a look-up and a new context per call.
const EVP_CIPHER *aes128Gcm()
{
    // Initialised once even when several threads arrive together. A failed fetch is kept as null,
    // so later calls throw again without a new attempt.
    static const std::unique_ptr<EVP_CIPHER, EvpCipherDeleter> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr));
    if (!cipher)
        throw OpenSSLRuntimeError("EVP_CIPHER_fetch");
    return cipher.get();
}

// The context stays owned by the thread: a caller must not free it or hand it to another thread.
// Each use must begin with an init that sets direction, key and IV, because the context may still
// hold the state of an earlier message, even one that ended in a throw.
EVP_CIPHER_CTX *gcmContext()
{
    thread_local const EvpCipherCtxPtr context(EVP_CIPHER_CTX_new());
    if (!context)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_new");
    return context.get();
}

} // namespace

// For "abc" the length is 4 and three bytes are hashed. A length of 1 hashes the empty text, and
// only then may the pointer be null.
std::string HashText(const char *text, std::size_t length)
{
    const std::size_t bytes = withoutNul(length, BadDataSize);
    if (!text && bytes > 0)
        throw CryptoLengthError(BadDataSize);
    return digestHex(EVP_sha256(), text, bytes, {"SHA256_Init", "SHA256_Update", "SHA256_Final"});
}

// Adds the NUL that c_str guarantees, which the call takes off again. NULs inside the string are
// hashed like other bytes.
std::string HashText(const std::string &text)
{
    return HashText(text.c_str(), text.size() + 1);
}

// The fixed salt goes after the name. Its value and place shape the hash, so changing either would
// stop new hashes from matching ones already stored.
std::string HashUserName(const std::string &name)
{
    return HashText(name + crypto::UserNameSalt);
}

std::string HashPassword(const std::string &password)
{
    return HashText(password + crypto::PasswordSalt);
}

// PBKDF2 with HMAC-SHA1. The result has two hex characters per derived byte, so a keyLength of 16
// gives 32 characters.
std::string HashPassword(const char *password, std::size_t passwordLength, const unsigned char *salt,
                         std::size_t saltLength, int iterations, int keyLength)
{
    const int passwordBytes = asIntLength(withoutNul(passwordLength, BadPassSize), BadPassSize);
    const int saltBytes = asIntLength(withoutNul(saltLength, BadSaltSize), BadSaltSize);
    // Tested before the cast below, which would turn a negative length into a huge allocation.
    if (keyLength < 1)
        throw CryptoLengthError(BadKeySize);
    std::unique_ptr<unsigned char[]> derived(new unsigned char[static_cast<std::size_t>(keyLength)]);
    if (PKCS5_PBKDF2_HMAC(password, passwordBytes, salt, saltBytes, iterations, EVP_sha1(), keyLength,
                          derived.get()) != 1)
        throw OpenSSLRuntimeError("PKCS5_PBKDF2_HMAC");
    return toHex(derived.get(), static_cast<std::size_t>(keyLength));
}

std::string HashPassword(const char *password, std::size_t passwordLength, const unsigned char *salt,
                         std::size_t saltLength)
{
    return HashPassword(password, passwordLength, salt, saltLength, crypto::Pbkdf2Iterations,
                        crypto::Pbkdf2KeyLength);
}

// The salt is used as the characters it consists of; hex digits in it are not decoded.
std::string HashPassword(const std::string &password, const std::string &salt)
{
    return HashPassword(password.c_str(), password.size() + 1,
                        reinterpret_cast<const unsigned char *>(salt.c_str()), salt.size() + 1);
}

// The record is the salt's hex text followed by the derived key's. DecodePassword splits it in the
// middle, so Pbkdf2KeyLength must also give 32 characters, as the salt does.
std::string EncodePassword(const std::string &passwordHash)
{
    if (passwordHash.size() != crypto::PasswordHashLength)
        throw CryptoLengthError(BadPassSize);
    unsigned char saltBytes[PasswordSaltBytes];
    // A predictable salt would let equal passwords give equal records.
    if (RAND_bytes(saltBytes, sizeof saltBytes) != 1)
        throw OpenSSLRuntimeError("RAND_bytes");
    // The salt enters the derivation as its hex text, as the server does it.
    const std::string saltText = toHex(saltBytes, sizeof saltBytes);
    return saltText + HashPassword(passwordHash, saltText);
}

// Derives again with the salt from the record's first half and compares with the second half. A
// different password gives false; an input of the wrong size throws instead.
bool DecodePassword(const std::string &passwordHash, const std::string &record)
{
    if (passwordHash.size() != crypto::PasswordHashLength)
        throw CryptoLengthError(BadPassSize);
    if (record.size() != crypto::PasswordHashLength)
        throw CryptoLengthError(BadKeySize);
    const std::size_t half = crypto::PasswordHashLength / 2;
    const std::string derived = HashPassword(passwordHash, record.substr(0, half));
    // The sizes are compared first because CRYPTO_memcmp reads half bytes from both sides. Its
    // running time does not depend on where the texts differ, as an ordinary comparison's may.
    return derived.size() == half && CRYPTO_memcmp(derived.data(), record.data() + half, half) == 0;
}

// HMAC-SHA1 in hex. Both lengths count a NUL, so a keyLength of 33 uses 32 key bytes and 1 means
// an empty key.
std::string HashMessage(const unsigned char *data, std::size_t length, const char *key, int keyLength)
{
    const std::size_t dataBytes = withoutNul(length, BadDataSize);
    if (keyLength < 1)
        throw CryptoLengthError(BadKeySize);
    const std::size_t keyBytes = static_cast<std::size_t>(keyLength) - 1;

    EvpMacPtr mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    // A failed fetch leaves the context null as well, so one check covers both calls.
    EvpMacCtxPtr context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr);
    if (!context)
        throw OpenSSLRuntimeError("HMAC_CTX_new");
    // A local array, since the parameter takes a non-const pointer; it must outlive EVP_MAC_init,
    // which reads it. The size 0 passed with it makes OpenSSL measure the string.
    char digestName[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                 OSSL_PARAM_construct_end()};
    // An empty key still needs a non-null pointer, or the MAC keeps no key.
    static const unsigned char noKey = 0;
    const unsigned char *keyData = keyBytes > 0 ? reinterpret_cast<const unsigned char *>(key) : &noKey;
    if (EVP_MAC_init(context.get(), keyData, keyBytes, params) != 1)
        throw OpenSSLRuntimeError("HMAC_Init_ex");
    if (EVP_MAC_update(context.get(), data, dataBytes) != 1)
        throw OpenSSLRuntimeError("HMAC_Update");
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t digestLength = 0;
    if (EVP_MAC_final(context.get(), digest, &digestLength, sizeof digest) != 1)
        throw OpenSSLRuntimeError("HMAC_Final");
    if (digestLength != Sha1DigestLength)
        throw CryptoLengthError(BadDigestLength);
    return toHex(digest, digestLength);
}

std::string HashMessage(const unsigned char *data, std::size_t length)
{
    // sizeof includes the array's own NUL, just as keyLength is meant to.
    return HashMessage(data, length, MessageHashKey, static_cast<int>(sizeof MessageHashKey));
}

std::string HashMessage(const std::string &data)
{
    return HashMessage(reinterpret_cast<const unsigned char *>(data.c_str()), data.size() + 1);
}

// CTR mode combines the data with a key stream, so the same call also decrypts and the output is
// as long as the input. It makes no tag, so altered data goes unnoticed.
void AesCtrEncrypt(const unsigned char *in, unsigned char *out, std::size_t length, const unsigned char *key,
                   const unsigned char *iv)
{
    const int bytes = asIntLength(length, BadDataSize);
    // The counter block is the IV's first half followed by a zero counter.
    unsigned char counter[16] = {};
    // Only iv[0] to iv[7] count. Under one key these eight bytes must not repeat, or two messages
    // would share their key stream.
    for (int i = 0; i < 8; ++i)
        counter[i] = iv[i];
    EvpCipherCtxPtr context = newCipherContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key, counter) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptInit_ex");
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), out, &written, in, bytes) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptUpdate");
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptFinal_ex");
}

void AesCtrEncrypt(const char *in, unsigned char *out, std::size_t length, const unsigned char *key,
                   const unsigned char *iv)
{
    AesCtrEncrypt(reinterpret_cast<const unsigned char *>(in), out, length, key, iv);
}

// The output needs room for length bytes and the tag for GcmTagLength. Returns the number of bytes
// written, equal to length. Under one key the IV's first 12 bytes must differ for each message, or
// GCM loses its protection.
int AesGcmEncrypt(const unsigned char *plain, unsigned char *cipher, std::size_t length,
                  const unsigned char *key, const unsigned char *iv, unsigned char *tag)
{
    // Refuses a length above INT_MAX before the thread's context is touched.
    const int bytes = asIntLength(length, BadDataSize);
    EVP_CIPHER_CTX *context = gcmContext();
    // The cipher's default IV length is 12: only the first 12 IV bytes count.
    if (EVP_EncryptInit_ex(context, aes128Gcm(), nullptr, key, iv) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptInit_ex");
    int written = 0;
    if (EVP_EncryptUpdate(context, cipher, &written, plain, bytes) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptUpdate");
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(context, cipher + written, &finalWritten) != 1)
        throw OpenSSLRuntimeError("EVP_EncryptFinal_ex");
    // The tag is complete only after the final step, so it cannot be fetched earlier.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, static_cast<int>(crypto::GcmTagLength), tag) != 1)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_ctrl");
    return written + finalWritten;
}

int AesGcmEncrypt(const char *plain, unsigned char *cipher, std::size_t length, const unsigned char *key,
                  const unsigned char *iv, unsigned char *tag)
{
    return AesGcmEncrypt(reinterpret_cast<const unsigned char *>(plain), cipher, length, key, iv, tag);
}

// The plaintext is written before the tag is checked. On -1 the output already holds unverified
// bytes, which the caller must discard.
int AesGcmDecrypt(const unsigned char *cipher, unsigned char *plain, std::size_t length,
                  const unsigned char *key, const unsigned char *iv, unsigned char *tag)
{
    const int bytes = asIntLength(length, BadDataSize);
    EVP_CIPHER_CTX *context = gcmContext();
    if (EVP_DecryptInit_ex(context, aes128Gcm(), nullptr, key, iv) != 1)
        throw OpenSSLRuntimeError("EVP_DecryptInit_ex");
    int written = 0;
    if (EVP_DecryptUpdate(context, plain, &written, cipher, bytes) != 1)
        throw OpenSSLRuntimeError("EVP_DecryptUpdate");
    // The expected tag has to be in place before the final step, which does the comparison.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, static_cast<int>(crypto::GcmTagLength), tag) != 1)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_ctrl");
    int finalWritten = 0;
    // A rejected tag is an answer, not a library failure.
    if (EVP_DecryptFinal_ex(context, plain + written, &finalWritten) != 1)
        return -1;
    // An empty message gives 0, so only a negative result means rejection.
    return written + finalWritten;
}

int AesGcmDecrypt(const unsigned char *cipher, char *plain, std::size_t length, const unsigned char *key,
                  const unsigned char *iv, unsigned char *tag)
{
    return AesGcmDecrypt(cipher, reinterpret_cast<unsigned char *>(plain), length, key, iv, tag);
}

// Cleansing comes first: clear only sets the size to 0 and would leave the characters in memory.
void WipeText(std::string &text)
{
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// Hashes exactly size() bytes with SHA-1, with no NUL counted, into 40 hex characters.
std::string HashUrl(const std::string &url)
{
    return digestHex(EVP_sha1(), url.data(), url.size(), {"SHA1_Init", "SHA1_Update", "SHA1_Final"});
}
