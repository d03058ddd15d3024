// The client's side of the RSA handshakes: loads the client's private key and
// the server's public key from the configured PEM files (PkiKeySettings) and
// protects and recovers single request and reply values with them.
#pragma once

#include <cstdint>
#include <string>

#include "security/pkihandler.h"

class ClientPkiHandler : public PkiHandler
{
public:
    ClientPkiHandler();

    // Loads the pair again from the stored file names.
    int perpetualKeysMode();

    // The status of the last key loading, and what it means for the person
    // who has to fix the configuration (names files and settings, never a
    // pass phrase).
    int getKeyStatus() const { return m_keyStatus; }
    std::string getKeyStatusText() const;

protected:
    // `text` under the server's public key.
    int encryptValue(const std::string &text, Buffer &out, std::size_t &outLength) const;
    // A reply value: exactly `length` bytes of `bytes` under the client's
    // private key. A length of 0 or less, or longer than the field, is a
    // decryption failure: nothing past the field is read.
    int decryptValue(const std::string &bytes, std::int32_t length, Buffer &out,
                     std::size_t &outLength) const;

    static std::string toText(const Buffer &buffer, std::size_t length);
    // Zeroes and frees a decrypted value once it is no longer needed.
    static void wipe(Buffer &buffer, std::size_t &length);

private:
    int loadKeys();

    int m_keyStatus = AUTH_CODE_KEYS_NOT_CONFIGURED;
};
