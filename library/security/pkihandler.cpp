/*
 * Encrypts and decrypts short messages with RSA keys, loads key pairs, and produces random keys
 * and UTC time texts. Overloads that take a key file or PEM text first turn it into an OpenSSL
 * key, then call the overload that takes an EVP_PKEY, where the actual work is done; variants that
 * differ only in character type just cast. Failures come back as AUTH_CODE values rather than
 * exceptions from this code. Files, BIOs, contexts and keys sit in owning pointers, so the early
 * returns release them, and the pair loaders pass ownership of their keys to the caller through
 * reference parameters.
 */
#include "security/pkihandler.h"

#include <cstring>

#include <openssl/pem.h>
#include <openssl/rand.h>

#include "security/pkikeysettings.h"

namespace {
constexpr std::size_t NewKeyBytes = 16;

// Hands OpenSSL the pass phrase, or refuses: without this callback OpenSSL
// would prompt on the terminal for an encrypted key read with none.
int passphraseCallback(char *buffer, int size, int, void *userData)
{
    // A null pointer means the caller gave no pass phrase. The negative result makes the read
    // fail, so an encrypted key is reported as unreadable. OpenSSL does not call this for an
    // unencrypted key, which therefore loads whatever pass phrase is given.
    if (!userData)
        return -1;
    const char *passphrase = static_cast<const char *>(userData);
    const std::size_t length = std::strlen(passphrase);
    // A pass phrase that does not fit is refused rather than cut short, since a shortened one
    // would only fail later as a wrong one.
    if (size < 0 || length > static_cast<std::size_t>(size))
        return -1;
    // No terminating NUL is copied, as OpenSSL goes by the returned length: a pass phrase of 10
    // characters copies 10 bytes and returns 10.
    std::memcpy(buffer, passphrase, length);
    return static_cast<int>(length);
}

// OpenSSL takes the callback's user data as a non-const void pointer. The cast is harmless because
// passphraseCallback() only reads through it.
void *passphraseData(const char *passphrase)
{
    return const_cast<char *>(passphrase);
}

// The handshakes speak RSA only; another key type would fail later with a
// less telling status.
EvpPkeyPtr rsaOnly(EVP_PKEY *key)
{
    // Takes ownership at once, so a key of another type is freed by the reset. A null from a
    // failed read passes straight through, which leaves callers a single null test for both cases.
    EvpPkeyPtr owned(key);
    if (owned && !EVP_PKEY_is_a(owned.get(), "RSA"))
        owned.reset();
    return owned;
}

// Expects the "BEGIN PUBLIC KEY" form of PEM, not the older "BEGIN RSA PUBLIC KEY" one. No pass
// phrase callback is given because public keys are not encrypted.
EvpPkeyPtr readPublicKey(BIO *bio)
{
    return rsaOnly(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
}

EvpPkeyPtr readPrivateKey(BIO *bio, const char *passphrase)
{
    return rsaOnly(PEM_read_bio_PrivateKey(bio, nullptr, passphraseCallback, passphraseData(passphrase)));
}

// Binary mode hands the bytes to the PEM reader untouched. An empty path gives the same null as a
// file that cannot be opened.
FilePtr openForReading(const std::string &path)
{
    return FilePtr(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"));
}

BioPtr wrapPem(const char *pem, int pemLength)
{
    // BIO_new_mem_buf reads a negative length as "use strlen", so the length is checked here and
    // the PEM text need not end in a NUL.
    if (!pem || pemLength <= 0)
        return BioPtr();
    // The BIO reads the caller's memory without copying it, so the PEM text must outlive the BIO.
    return BioPtr(BIO_new_mem_buf(pem, pemLength));
}

BioPtr wrapFile(std::FILE *file)
{
    // BIO_NOCLOSE leaves the file to its FilePtr; otherwise both owners would close it.
    return BioPtr(BIO_new_fp(file, BIO_NOCLOSE));
}
} // namespace

PkiHandler::PkiHandler()
    : m_timestamp(std::time(nullptr))
{
}

PkiHandler::~PkiHandler() = default;

// Does the work for all the encrypting overloads. The key stays the caller's. On a failure before
// the buffer is allocated, out and outLength keep their old values, so check the status before
// using either.
int PkiHandler::encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength,
                                         EVP_PKEY *key) const
{
    if (!key)
        return AUTH_CODE_NO_KEY_CONTEXT;
    EvpPkeyCtxPtr context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context)
        return AUTH_CODE_NO_KEY_CONTEXT;
    // The default padding for RSA, PKCS#1 v1.5, is what the server expects.
    if (EVP_PKEY_encrypt_init(context.get()) <= 0)
        return AUTH_CODE_ENCRYPT_INIT_FAILED;
    if (!text)
        return AUTH_CODE_ENCRYPT_FAILED;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // The text ends at its first NUL, which is not encrypted. PKCS#1 v1.5 padding takes at least
    // 11 bytes, so a 2048-bit key accepts at most 256 - 11 = 245 bytes and a longer text fails.
    const std::size_t textLength = std::strlen(text);
    std::size_t size = 0;
    // With a null output buffer the call only reports how much room is needed, 256 bytes for a
    // 2048-bit key.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &size, bytes, textLength) <= 0)
        return AUTH_CODE_ENCRYPT_FAILED;
    out.reset(new unsigned char[size]());
    // The second call reads outLength as the size of the buffer and then overwrites it with the
    // number of bytes written, so it must be set beforehand.
    outLength = size;
    if (EVP_PKEY_encrypt(context.get(), out.get(), &outLength, bytes, textLength) <= 0) {
        outLength = 0;
        return AUTH_CODE_ENCRYPT_FAILED;
    }
    return AUTH_CODE_SUCCESS;
}

// Despite the unsigned char pointer this takes NUL-terminated text, not binary data: the length
// still comes from strlen.
int PkiHandler::encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                         EVP_PKEY *key) const
{
    return encryptDataWithPublicKey(reinterpret_cast<const char *>(text), out, outLength, key);
}

int PkiHandler::encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength,
                                         const std::string &publicKeyFile) const
{
    // The file is declared before the BIO that reads it, so it is destroyed after it.
    const FilePtr file = openForReading(publicKeyFile);
    if (!file)
        return AUTH_CODE_KEY_FILE_OPEN_FAILED;
    const BioPtr bio = wrapFile(file.get());
    const EvpPkeyPtr key = bio ? readPublicKey(bio.get()) : EvpPkeyPtr();
    if (!key)
        return AUTH_CODE_PUBLIC_KEY_READ_FAILED;
    return encryptDataWithPublicKey(text, out, outLength, key.get());
}

int PkiHandler::encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                         const std::string &publicKeyFile) const
{
    return encryptDataWithPublicKey(reinterpret_cast<const char *>(text), out, outLength, publicKeyFile);
}

int PkiHandler::encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength,
                                         const char *publicKeyPem, int publicKeyPemLength) const
{
    const BioPtr bio = wrapPem(publicKeyPem, publicKeyPemLength);
    if (!bio)
        return AUTH_CODE_MEMORY_BUFFER_FAILED;
    const EvpPkeyPtr key = readPublicKey(bio.get());
    if (!key)
        return AUTH_CODE_PUBLIC_KEY_READ_FAILED;
    return encryptDataWithPublicKey(text, out, outLength, key.get());
}

int PkiHandler::encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                         const char *publicKeyPem, int publicKeyPemLength) const
{
    return encryptDataWithPublicKey(reinterpret_cast<const char *>(text), out, outLength, publicKeyPem,
                                    publicKeyPemLength);
}

// Does the work for all the decrypting overloads. Unlike encryption it takes an explicit length,
// because encrypted bytes may contain zeros.
int PkiHandler::decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, EVP_PKEY *key) const
{
    if (!key)
        return AUTH_CODE_NO_KEY_CONTEXT;
    EvpPkeyCtxPtr context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context)
        return AUTH_CODE_NO_KEY_CONTEXT;
    if (EVP_PKEY_decrypt_init(context.get()) <= 0)
        return AUTH_CODE_DECRYPT_INIT_FAILED;
    // Set to 0 here and raised only on success, so a failure from this point on leaves a length of
    // 0 even if out already holds a new buffer.
    outLength = 0;
    if (!data || length == 0)
        return AUTH_CODE_DECRYPT_FAILED;
    std::size_t size = 0;
    // The size reported here is an upper bound, not the length of the text: with a 2048-bit key it
    // can be 256 for a message of 16 bytes. Callers must go by outLength, which gets the real
    // count.
    if (EVP_PKEY_decrypt(context.get(), nullptr, &size, data, length) <= 0)
        return AUTH_CODE_DECRYPT_FAILED;
    out.reset(new unsigned char[size]());
    std::size_t written = size;
    if (EVP_PKEY_decrypt(context.get(), out.get(), &written, data, length) <= 0)
        return AUTH_CODE_DECRYPT_FAILED;
    outLength = written;
    return AUTH_CODE_SUCCESS;
}

int PkiHandler::decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, EVP_PKEY *key) const
{
    return decryptEncryptedDataWithPrivateKey(reinterpret_cast<const unsigned char *>(data), length, out,
                                              outLength, key);
}

// The pass phrase may be null for an unencrypted key; an encrypted one then gives
// AUTH_CODE_PRIVATE_KEY_READ_FAILED.
int PkiHandler::decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, const std::string &privateKeyFile,
                                                   const char *passphrase) const
{
    const FilePtr file = openForReading(privateKeyFile);
    if (!file)
        return AUTH_CODE_KEY_FILE_OPEN_FAILED;
    const BioPtr bio = wrapFile(file.get());
    const EvpPkeyPtr key = bio ? readPrivateKey(bio.get(), passphrase) : EvpPkeyPtr();
    if (!key)
        return AUTH_CODE_PRIVATE_KEY_READ_FAILED;
    return decryptEncryptedDataWithPrivateKey(data, length, out, outLength, key.get());
}

int PkiHandler::decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, const std::string &privateKeyFile,
                                                   const char *passphrase) const
{
    return decryptEncryptedDataWithPrivateKey(reinterpret_cast<const unsigned char *>(data), length, out,
                                              outLength, privateKeyFile, passphrase);
}

int PkiHandler::decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, const char *privateKeyPem,
                                                   int privateKeyPemLength, const char *passphrase) const
{
    const BioPtr bio = wrapPem(privateKeyPem, privateKeyPemLength);
    if (!bio)
        return AUTH_CODE_MEMORY_BUFFER_FAILED;
    const EvpPkeyPtr key = readPrivateKey(bio.get(), passphrase);
    if (!key)
        return AUTH_CODE_PUBLIC_KEY_READ_FAILED;
    return decryptEncryptedDataWithPrivateKey(data, length, out, outLength, key.get());
}

int PkiHandler::decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                                   std::size_t &outLength, const char *privateKeyPem,
                                                   int privateKeyPemLength, const char *passphrase) const
{
    return decryptEncryptedDataWithPrivateKey(reinterpret_cast<const unsigned char *>(data), length, out,
                                              outLength, privateKeyPem, privateKeyPemLength, passphrase);
}

// Loads a key pair from PEM text held in memory. The public key is read first, so its status is
// the one returned when both are bad, and it remains set if the private key then fails. Treat the
// pair as usable only on AUTH_CODE_SUCCESS.
int PkiHandler::ephemeralKeysMode(const std::string &privateKeyPem, const std::string &publicKeyPem,
                                  EvpPkeyPtr &privateKey, EvpPkeyPtr &publicKey) const
{
    const BioPtr publicBio = wrapPem(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    if (!publicBio)
        return AUTH_CODE_MEMORY_BUFFER_FAILED;
    publicKey = readPublicKey(publicBio.get());
    if (!publicKey)
        return AUTH_CODE_PEM_PUBLIC_KEY_READ_FAILED;
    const BioPtr privateBio = wrapPem(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    if (!privateBio)
        return AUTH_CODE_MEMORY_BUFFER_FAILED;
    // Kept in a named string because the callback reads it through a bare pointer while the key is
    // being parsed.
    const std::string passphrase = getPassphrase();
    privateKey = readPrivateKey(privateBio.get(), passphrase.c_str());
    if (!privateKey)
        return AUTH_CODE_PRIVATE_KEY_READ_FAILED;
    return AUTH_CODE_SUCCESS;
}

// Loads the pair from files, in the same order as ephemeralKeysMode(), but with the caller's pass
// phrase instead of the configured one. A file that cannot be opened gives the same status for
// either key.
int PkiHandler::perpetualKeysMode(const std::string &privateKeyFile, const std::string &publicKeyFile,
                                  EvpPkeyPtr &privateKey, EvpPkeyPtr &publicKey, const char *passphrase) const
{
    const FilePtr publicFile = openForReading(publicKeyFile);
    if (!publicFile)
        return AUTH_CODE_KEY_FILE_OPEN_FAILED;
    const BioPtr publicBio = wrapFile(publicFile.get());
    publicKey = publicBio ? readPublicKey(publicBio.get()) : EvpPkeyPtr();
    if (!publicKey)
        return AUTH_CODE_PUBLIC_KEY_READ_FAILED;
    const FilePtr privateFile = openForReading(privateKeyFile);
    if (!privateFile)
        return AUTH_CODE_KEY_FILE_OPEN_FAILED;
    const BioPtr privateBio = wrapFile(privateFile.get());
    privateKey = privateBio ? readPrivateKey(privateBio.get(), passphrase) : EvpPkeyPtr();
    if (!privateKey)
        return AUTH_CODE_PRIVATE_KEY_READ_FAILED;
    return AUTH_CODE_SUCCESS;
}

std::string PkiHandler::getPassphrase() const
{
    // A missing setting becomes an empty string, so ephemeralKeysMode() never hands the callback a
    // null pointer.
    return PkiKeySettings::clientPrivateKeyPassphrase().value_or(std::string());
}

// Returns a backslash, an x and 32 lower-case hex digits, 34 characters for 16 random bytes, or an
// empty string when the random generator fails. Callers must check for the empty result.
std::string PkiHandler::newEncryptionKey() const
{
    static const char digits[] = "0123456789abcdef";
    unsigned char bytes[NewKeyBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::string();
    std::string key = "\\x";
    for (unsigned char b : bytes) {
        // The high half goes first, so a byte of 0xA7 is written as "a7" and small values keep
        // their leading zero.
        key.push_back(digits[b >> 4]);
        key.push_back(digits[b & 0x0F]);
    }
    return key;
}

// Writes the time in UTC without a zone suffix, so a reader has to know that it is not local time;
// 0 gives "1970-01-01T00:00:00". A time that gmtime_r cannot convert gives an empty string.
std::string PkiHandler::formatTimestamp(std::time_t time)
{
    std::tm utc{};
    if (!gmtime_r(&time, &utc))
        return std::string();
    char text[32];
    // strftime returns the length without the NUL, 19 for a four-digit year, and 0 if the text
    // does not fit, which would also give an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return std::string(text, length);
}
