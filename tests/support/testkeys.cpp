#include "testkeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {
constexpr unsigned RsaBits = 2048;

struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using Bio = std::unique_ptr<BIO, BioDeleter>;

void fail(const char *what)
{
    throw std::runtime_error(std::string("TestKeys: ") + what);
}

std::string bioText(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

void writeFile(const QString &path, const std::string &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        fail("cannot write a key file");
}

std::string privatePem(EVP_PKEY *key, const std::string &passphrase)
{
    Bio bio(BIO_new(BIO_s_mem()));
    const EVP_CIPHER *cipher = passphrase.empty() ? nullptr : EVP_aes_256_cbc();
    auto *pass = passphrase.empty() ? nullptr : reinterpret_cast<const unsigned char *>(passphrase.data());
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, cipher, pass, static_cast<int>(passphrase.size()),
                                         nullptr, nullptr) != 1)
        fail("PEM_write_bio_PrivateKey");
    return bioText(bio.get());
}

std::string publicPem(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1)
        fail("PEM_write_bio_PUBKEY");
    return bioText(bio.get());
}

Pkey newRsaKey()
{
    Pkey key(EVP_RSA_gen(RsaBits));
    if (!key)
        fail("EVP_RSA_gen");
    return key;
}
} // namespace

TestKeys TestKeys::generate(const QString &dir, const std::string &passphrase)
{
    const QDir folder(dir);
    TestKeys keys;
    keys.clientPrivateKeyFile = folder.filePath(QStringLiteral("client-private.pem"));
    keys.clientPublicKeyFile = folder.filePath(QStringLiteral("client-public.pem"));
    keys.serverPrivateKeyFile = folder.filePath(QStringLiteral("server-private.pem"));
    keys.serverPublicKeyFile = folder.filePath(QStringLiteral("server-public.pem"));
    keys.passphrase = passphrase;

    const Pkey client = newRsaKey();
    writeFile(keys.clientPrivateKeyFile, privatePem(client.get(), passphrase));
    writeFile(keys.clientPublicKeyFile, publicPem(client.get()));
    const Pkey server = newRsaKey();
    writeFile(keys.serverPrivateKeyFile, privatePem(server.get(), std::string()));
    writeFile(keys.serverPublicKeyFile, publicPem(server.get()));
    return keys;
}

const TestKeys &TestKeys::shared()
{
    static QTemporaryDir dir;
    static const TestKeys keys = generate(dir.path());
    return keys;
}

std::string TestKeys::readPem(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        fail("cannot read a key file");
    return in.readAll().toStdString();
}
