// RSA protection of single values for the log-on and reset handshakes:
// encryption with a public key and decryption with a private key through
// OpenSSL's EVP key interface, keys read from PEM text or PEM files. Every
// operation answers with one of the status codes below; none throws.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

#include "security/deleters.h"

// Status codes of the handler operations; every value but 0 is a failure.
constexpr int AUTH_CODE_SUCCESS = 0;
constexpr int AUTH_CODE_NO_KEY_CONTEXT = 1;
constexpr int AUTH_CODE_DECRYPT_FAILED = 2;
constexpr int AUTH_CODE_DECRYPT_INIT_FAILED = 3;
constexpr int AUTH_CODE_ENCRYPT_FAILED = 4;
constexpr int AUTH_CODE_ENCRYPT_INIT_FAILED = 5;
constexpr int AUTH_CODE_KEY_FILE_OPEN_FAILED = 6;
constexpr int AUTH_CODE_PRIVATE_KEY_READ_FAILED = 7;
constexpr int AUTH_CODE_PUBLIC_KEY_READ_FAILED = 8;
constexpr int AUTH_CODE_MEMORY_BUFFER_FAILED = 15;
constexpr int AUTH_CODE_PEM_PUBLIC_KEY_READ_FAILED = 17;
// Neither the environment nor the settings name the key files.
constexpr int AUTH_CODE_KEYS_NOT_CONFIGURED = 18;

class PkiHandler
{
public:
    using Buffer = std::unique_ptr<unsigned char[]>;

    PkiHandler();
    virtual ~PkiHandler();

    PkiHandler(const PkiHandler &) = delete;
    PkiHandler &operator=(const PkiHandler &) = delete;

    // `text` is NUL-terminated and encrypted without its NUL; `out` and
    // `outLength` are replaced by the ciphertext.
    int encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength, EVP_PKEY *key) const;
    int encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                 EVP_PKEY *key) const;
    int encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength,
                                 const std::string &publicKeyFile) const;
    int encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                 const std::string &publicKeyFile) const;
    int encryptDataWithPublicKey(const char *text, Buffer &out, std::size_t &outLength,
                                 const char *publicKeyPem, int publicKeyPemLength) const;
    int encryptDataWithPublicKey(const unsigned char *text, Buffer &out, std::size_t &outLength,
                                 const char *publicKeyPem, int publicKeyPemLength) const;

    // `length` is the exact ciphertext size; 0 is refused.
    int decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, EVP_PKEY *key) const;
    int decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, EVP_PKEY *key) const;
    int decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, const std::string &privateKeyFile,
                                           const char *passphrase) const;
    int decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, const std::string &privateKeyFile,
                                           const char *passphrase) const;
    int decryptEncryptedDataWithPrivateKey(const unsigned char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, const char *privateKeyPem,
                                           int privateKeyPemLength, const char *passphrase) const;
    int decryptEncryptedDataWithPrivateKey(const char *data, std::size_t length, Buffer &out,
                                           std::size_t &outLength, const char *privateKeyPem,
                                           int privateKeyPemLength, const char *passphrase) const;

    // Reads a key pair from PEM texts; the private key with getPassphrase().
    int ephemeralKeysMode(const std::string &privateKeyPem, const std::string &publicKeyPem,
                          EvpPkeyPtr &privateKey, EvpPkeyPtr &publicKey) const;
    // Reads a key pair from PEM files; a null pass phrase means none.
    int perpetualKeysMode(const std::string &privateKeyFile, const std::string &publicKeyFile,
                          EvpPkeyPtr &privateKey, EvpPkeyPtr &publicKey, const char *passphrase) const;

    // The configured pass phrase of the client's private key; empty when none.
    std::string getPassphrase() const;
    // 16 random bytes as "\x" and 32 lower-case hex digits; empty when the
    // random source fails.
    std::string newEncryptionKey() const;

    // ISO 8601 extended UTC text without fraction or zone: 2025-01-05T07:08:09.
    static std::string formatTimestamp(std::time_t time);

protected:
    std::string m_privateKeyFile;
    std::string m_publicKeyFile;
    EvpPkeyPtr m_privateKey;
    EvpPkeyPtr m_publicKey;
    bool m_keyFilesInUse = false;
    std::time_t m_timestamp;
};
