/*
 * Loads the key pair when constructed, then encrypts with the server's public key and decrypts
 * with the client's private key, one value at a time. A failed load does not throw: it is logged
 * and kept as a status, which callers must check before relying on the keys. Derived classes keep
 * each result as a buffer with its length and pass both to toText or wipe.
 */
#include "security/clientpkihandler.h"

#include <optional>

#include <ace/Log_Msg.h>
#include <openssl/crypto.h>

#include "consistency.h"
#include "security/pkikeysettings.h"

ClientPkiHandler::ClientPkiHandler()
{
    m_privateKeyFile = PkiKeySettings::clientPrivateKeyFile();
    m_publicKeyFile = PkiKeySettings::serverPublicKeyFile();
    // Only the private key's file name decides whether loading is tried at all.
    m_keyFilesInUse = !m_privateKeyFile.empty();
    const int authcode = m_keyFilesInUse ? loadKeys() : AUTH_CODE_KEYS_NOT_CONFIGURED;
    m_keyStatus = authcode;
    if (!BRINDLEX_CHECK(AUTH_CODE_SUCCESS == authcode))
        ACE_ERROR((LM_ERROR, ACE_TEXT("%C\n"), getKeyStatusText().c_str()));
}

// Uses the file names taken at construction, so a later change of those settings has no effect
// here; the pass phrase is asked for again at each load.
int ClientPkiHandler::perpetualKeysMode()
{
    m_keyStatus = m_keyFilesInUse ? loadKeys() : AUTH_CODE_KEYS_NOT_CONFIGURED;
    return m_keyStatus;
}

int ClientPkiHandler::loadKeys()
{
    const std::optional<std::string> passphrase = PkiKeySettings::clientPrivateKeyPassphrase();
    // The pointer is valid only while the local optional lives, that is, during this call. No pass
    // phrase is passed as null, which differs from an empty one.
    return PkiHandler::perpetualKeysMode(m_privateKeyFile, m_publicKeyFile, m_privateKey, m_publicKey,
                                         passphrase ? passphrase->c_str() : nullptr);
}

std::string ClientPkiHandler::getKeyStatusText() const
{
    switch (m_keyStatus) {
    case AUTH_CODE_SUCCESS:
        return "Client key pair loaded";
    case AUTH_CODE_KEYS_NOT_CONFIGURED:
        return PkiKeySettings::missingConfigurationText();
    case AUTH_CODE_KEY_FILE_OPEN_FAILED:
        // A public key already held means that the private key's file is the one to name.
        return "Cannot open the key file \"" + (m_publicKey ? m_privateKeyFile : m_publicKeyFile) +
               "\": check " + PkiKeySettings::ClientPrivateKeyFileVariable + " and " +
               PkiKeySettings::ServerPublicKeyFileVariable + " or their settings";
    case AUTH_CODE_PUBLIC_KEY_READ_FAILED:
        return "The server public key file \"" + m_publicKeyFile +
               "\" holds no RSA public key (a PEM \"PUBLIC KEY\" block)";
    case AUTH_CODE_PRIVATE_KEY_READ_FAILED:
        return "Cannot read an RSA private key from \"" + m_privateKeyFile + "\": check the file and " +
               PkiKeySettings::ClientPrivateKeyPassphraseVariable;
    default:
        return "Client key pair not loaded (status " + std::to_string(m_keyStatus) + ")";
    }
}

int ClientPkiHandler::encryptValue(const std::string &text, Buffer &out, std::size_t &outLength) const
{
    // No length is passed, so the text ends at its first NUL; binary data cannot go this way.
    return encryptDataWithPublicKey(text.c_str(), out, outLength, m_publicKey.get());
}

int ClientPkiHandler::decryptValue(const std::string &bytes, std::int32_t length, Buffer &out,
                                   std::size_t &outLength) const
{
    // A stated length of 300 for a field of 256 bytes is refused here; 0 passes on to the
    // decryption. Clearing the outputs keeps an earlier value from being taken for this one.
    if (length < 0 || static_cast<std::size_t>(length) > bytes.size()) {
        out.reset();
        outLength = 0;
        return AUTH_CODE_DECRYPT_FAILED;
    }
    return decryptEncryptedDataWithPrivateKey(bytes.data(), static_cast<std::size_t>(length), out, outLength,
                                              m_privateKey.get());
}

void ClientPkiHandler::wipe(Buffer &buffer, std::size_t &length)
{
    // Must come before the length is zeroed. OPENSSL_cleanse is used because a compiler may drop a
    // plain memset just before a free.
    if (buffer)
        OPENSSL_cleanse(buffer.get(), length);
    buffer.reset();
    length = 0;
}

std::string ClientPkiHandler::toText(const Buffer &buffer, std::size_t length)
{
    return buffer && length ? std::string(reinterpret_cast<const char *>(buffer.get()), length)
                            : std::string();
}
