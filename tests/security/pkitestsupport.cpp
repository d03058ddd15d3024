/*
 * Plays the server's side of the handshakes with direct OpenSSL calls and controls where the
 * handlers find their keys. Encryption and decryption both run through one RSA helper, using keys
 * read once from the generated files and then kept for the whole program. KeySources starts by
 * clearing the key variables and settings, so a test sees only what it sets afterwards, either one
 * by one or with useGeneratedKeys.
 */
#include "pkitestsupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "security/deleters.h"
#include "security/pkikeysettings.h"

namespace {
const char *const Variables[] = {PkiKeySettings::ClientPrivateKeyFileVariable,
                                 PkiKeySettings::ServerPublicKeyFileVariable,
                                 PkiKeySettings::ClientPrivateKeyPassphraseVariable};
// Includes the stray pass phrase key, so a value that one test plants there does not reach the
// next.
const char *const Settings[] = {PkiKeySettings::ClientPrivateKeyFileSetting,
                                PkiKeySettings::ServerPublicKeyFileSetting,
                                PkiTestSupport::StrayPassphraseSetting};

// Created on first use and kept until the program ends, when QTemporaryDir deletes the folder with
// the key files in it.
QTemporaryDir &temporaryDir()
{
    static QTemporaryDir dir;
    return dir;
}

EvpPkeyPtr readKey(const QString &file, bool isPrivate)
{
    const std::string pem = TestKeys::readPem(file);
    // The memory BIO refers to the bytes of `pem` without copying them, so `pem` must live until
    // the key is parsed.
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    // No pass phrase or callback is given, so this suits unencrypted keys only. The result is null
    // if the text does not parse.
    return EvpPkeyPtr(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                                : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

std::string rsa(EVP_PKEY *key, bool encrypt, const std::string &in)
{
    EvpPkeyCtxPtr context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context ||
        (encrypt ? EVP_PKEY_encrypt_init(context.get()) : EVP_PKEY_decrypt_init(context.get())) <= 0)
        throw std::runtime_error("server side: no key context");
    const auto *bytes = reinterpret_cast<const unsigned char *>(in.data());
    std::size_t size = 0;
    // Called twice: with a null output it yields an upper bound for the size, then it does the
    // work and sets the real length. Decrypting "42" reserves up to 256 bytes and ends with 2,
    // which is why the string is resized afterwards.
    auto run = [&](unsigned char *out, std::size_t *outLength) {
        return encrypt ? EVP_PKEY_encrypt(context.get(), out, outLength, bytes, in.size())
                       : EVP_PKEY_decrypt(context.get(), out, outLength, bytes, in.size());
    };
    if (run(nullptr, &size) <= 0)
        throw std::runtime_error("server side: size query failed");
    std::string out(size, '\0');
    if (run(reinterpret_cast<unsigned char *>(out.data()), &size) <= 0)
        throw std::runtime_error("server side: RSA failed");
    out.resize(size);
    return out;
}
} // namespace

const TestKeys &PkiTestSupport::keys()
{
    return TestKeys::shared();
}

QString PkiTestSupport::dir()
{
    return temporaryDir().path();
}

QString PkiTestSupport::ecPrivateKeyFile()
{
    // Runs once, and the file is then reused. If it throws, the static stays uninitialised and the
    // next call tries again.
    static const QString path = [] {
        const QString file = QDir(dir()).filePath(QStringLiteral("ec-private.pem"));
        EvpPkeyPtr key(EVP_EC_gen("P-256"));
        BioPtr bio(BIO_new(BIO_s_mem()));
        if (!key || !bio ||
            PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
            throw std::runtime_error("EC key generation failed");
        char *data = nullptr;
        // The data stays owned by the BIO, so it must be written out before `bio` is destroyed.
        const long length = BIO_get_mem_data(bio.get(), &data);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(data, length) != length)
            throw std::runtime_error("cannot write the EC key");
        return file;
    }();
    return path;
}

std::string PkiTestSupport::encryptForClient(const std::string &text)
{
    static const EvpPkeyPtr clientPublic = readKey(keys().clientPublicKeyFile, false);
    return rsa(clientPublic.get(), true, text);
}

std::string PkiTestSupport::decryptAsServer(const std::string &cipher)
{
    static const EvpPkeyPtr serverPrivate = readKey(keys().serverPrivateKeyFile, true);
    return rsa(serverPrivate.get(), false, cipher);
}

KeySources::KeySources()
{
    for (const char *variable : Variables)
        m_environment.set(variable, std::nullopt);
    for (const char *key : Settings)
        setSetting(key, std::nullopt);
}

// The environment goes back as it was with m_environment.
KeySources::~KeySources()
{
    for (const char *key : Settings)
        setSetting(key, std::nullopt);
}

void KeySources::setEnvironment(const char *variable, const std::optional<std::string> &value)
{
    m_environment.set(variable, value);
}

void KeySources::setSetting(const char *key, const std::optional<QString> &value)
{
    // The default constructor uses the organization and application names set for the program, so
    // tests and handlers meet in the same store only under the same names.
    QSettings settings;
    if (value)
        settings.setValue(QString::fromLatin1(key), *value);
    else
        settings.remove(QString::fromLatin1(key));
}

void KeySources::useGeneratedKeys()
{
    const TestKeys &k = PkiTestSupport::keys();
    setEnvironment(PkiKeySettings::ClientPrivateKeyFileVariable, k.clientPrivateKeyFile.toStdString());
    setEnvironment(PkiKeySettings::ServerPublicKeyFileVariable, k.serverPublicKeyFile.toStdString());
    setEnvironment(PkiKeySettings::ClientPrivateKeyPassphraseVariable, k.passphrase);
}
