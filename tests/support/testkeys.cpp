/*
 * Makes two RSA key pairs, client and server, as PEM files in one folder, and reads such a set
 * back. generate() turns each key into PEM text in a memory BIO and then writes that text to disk;
 * load() goes the other way, from file to text to BIO to key, and accepts a pair only if its
 * halves match. Both take their paths from filesIn(), so they agree on the names. Writing reports
 * failure by throwing, while load() answers with an empty optional.
 */
#include "testkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <unistd.h>

#include <openssl/err.h>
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

// Does not return: callers go on after it as if the failed step had succeeded, as readPem() does
// when it dereferences its optional.
void fail(const char *what)
{
    throw std::runtime_error(std::string("TestKeys: ") + what);
}

std::string bioText(BIO *bio)
{
    char *data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before the caller's
    // Bio frees it.
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Any one of these bits disqualifies a private key file: mode 0600 passes isPrivateFile(), 0640
// fails on ReadGroup.
constexpr QFileDevice::Permissions GroupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther;

// Always a new file: one left at the path (with looser permissions, or a
// link to somewhere else) is removed first, and a private key file is never
// readable by others, not even for a moment.
void writeFile(const QString &path, const std::string &text, bool privateKey)
{
    // The result may be ignored: if the old file is still there, NewOnly makes the open below
    // fail, and that throws.
    QFile::remove(path);
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
    // The permissions go in with the open that creates the file; setting them afterwards would
    // leave a moment with looser ones.
    if (!(privateKey ? file.open(mode, OwnerOnly) : file.open(mode)) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        fail("cannot write a key file");
}

std::string privatePem(EVP_PKEY *key, const std::string &passphrase)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // A null cipher makes OpenSSL write the key unencrypted, and no pass phrase is then needed.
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

// Hands OpenSSL the pass phrase, never asking on a terminal; a key that
// needs one when none is given does not open.
int passphraseCallback(char *buffer, int size, int, void *user)
{
    const auto &passphrase = *static_cast<const std::string *>(user);
    // OpenSSL's buffer holds `size` bytes; a longer phrase is refused rather than cut short. The
    // length is returned, so no terminating zero is needed.
    if (passphrase.empty() || passphrase.size() > static_cast<std::size_t>(size))
        return -1;
    std::memcpy(buffer, passphrase.data(), passphrase.size());
    return static_cast<int>(passphrase.size());
}

// An empty file gives an empty string, not nullopt; it fails later, when no PEM block is found in
// it.
std::optional<std::string> readFile(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll().toStdString();
}

// The BIO reads from `text` without copying it, so the string must outlive the BIO. In isPair()
// the strings are declared first and therefore destroyed last.
Bio textBio(const std::string &text)
{
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

// Only this user's own regular file, closed to everyone else, is taken as a
// private key.
bool isPrivateFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile() follows links, so a link to a regular file has to be ruled out separately.
    return info.isFile() && !info.isSymLink() && info.ownerId() == ::geteuid() &&
           (info.permissions() & GroupOrOthers) == 0;
}

// A pair read back: the private key opens and the public key is its own.
bool isPair(const QString &privateFile, const QString &publicFile, std::string passphrase)
{
    if (!isPrivateFile(privateFile))
        return false;
    const std::optional<std::string> privateText = readFile(privateFile);
    const std::optional<std::string> publicText = readFile(publicFile);
    if (!privateText || !publicText)
        return false;
    const Bio privateBio = textBio(*privateText);
    const Bio publicBio = textBio(*publicText);
    if (!privateBio || !publicBio)
        return false;
    const Pkey privateKey(
        PEM_read_bio_PrivateKey(privateBio.get(), nullptr, passphraseCallback, &passphrase));
    const Pkey publicKey(PEM_read_bio_PUBKEY(publicBio.get(), nullptr, nullptr, nullptr));
    // EVP_PKEY_eq can also return negative values, for instance for keys of different types, so
    // only 1 counts as a match.
    if (privateKey && publicKey && EVP_PKEY_eq(privateKey.get(), publicKey.get()) == 1)
        return true;
    // A file that did not read leaves its reasons queued; whoever calls
    // OpenSSL next must not take them for its own.
    ERR_clear_error();
    return false;
}

TestKeys filesIn(const QString &dir, const std::string &passphrase)
{
    const QDir folder(dir);
    TestKeys keys;
    keys.clientPrivateKeyFile = folder.filePath(QStringLiteral("client-private.pem"));
    keys.clientPublicKeyFile = folder.filePath(QStringLiteral("client-public.pem"));
    keys.serverPrivateKeyFile = folder.filePath(QStringLiteral("server-private.pem"));
    keys.serverPublicKeyFile = folder.filePath(QStringLiteral("server-public.pem"));
    keys.passphrase = passphrase;
    return keys;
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
    const TestKeys keys = filesIn(dir, passphrase);
    const Pkey client = newRsaKey();
    writeFile(keys.clientPrivateKeyFile, privatePem(client.get(), passphrase), true);
    writeFile(keys.clientPublicKeyFile, publicPem(client.get()), false);
    const Pkey server = newRsaKey();
    // The server's key gets an empty pass phrase whatever the caller passed, and load() checks
    // that pair with an empty one too.
    writeFile(keys.serverPrivateKeyFile, privatePem(server.get(), std::string()), true);
    writeFile(keys.serverPublicKeyFile, publicPem(server.get()), false);
    return keys;
}

std::optional<TestKeys> TestKeys::load(const QString &dir, const std::string &passphrase)
{
    TestKeys keys = filesIn(dir, passphrase);
    if (!isPair(keys.clientPrivateKeyFile, keys.clientPublicKeyFile, passphrase) ||
        !isPair(keys.serverPrivateKeyFile, keys.serverPublicKeyFile, std::string()))
        return std::nullopt;
    return keys;
}

const TestKeys &TestKeys::shared()
{
    // Declared before the keys, so the folder exists when generate() runs; it is removed with its
    // files when the program's statics are destroyed.
    static QTemporaryDir dir;
    static const TestKeys keys = generate(dir.path());
    return keys;
}

std::string TestKeys::readPem(const QString &file)
{
    std::optional<std::string> text = readFile(file);
    if (!text)
        fail("cannot read a key file");
    return *std::move(text);
}
