// Fresh RSA key pairs for tests, written as PEM files into a folder the test
// owns (a QTemporaryDir): the client's pair, its private key encrypted with a
// pass phrase, and the server's pair. No key is ever kept in the tree. The
// stand-alone stand-in keeps a set in a folder it is given and reads it back.
#pragma once

#include <QString>

#include <optional>
#include <string>

class TestKeys
{
public:
    static constexpr char DefaultPassphrase[] = "test pass phrase";

    QString clientPrivateKeyFile; // PKCS#8, encrypted with `passphrase`
    QString clientPublicKeyFile;  // "PUBLIC KEY" block
    QString serverPrivateKeyFile; // PKCS#8, not encrypted
    QString serverPublicKeyFile;  // "PUBLIC KEY" block
    std::string passphrase;

    // Generates two 2048-bit RSA pairs into `dir`; throws std::runtime_error
    // when OpenSSL or the file system fails. An empty pass phrase leaves the
    // client's private key unencrypted. The private key files are new files
    // that only their owner may read, whatever stood at their paths before.
    static TestKeys generate(const QString &dir, const std::string &passphrase = DefaultPassphrase);

    // The set generate() wrote into `dir`, when all four files are there, each
    // private key opens with `passphrase` and matches its public key, and the
    // private key files are this user's own and closed to everyone else;
    // otherwise none.
    static std::optional<TestKeys> load(const QString &dir,
                                        const std::string &passphrase = DefaultPassphrase);

    // One set generated on first use and kept for the whole test program:
    // generating RSA pairs is the slow part of a test's set-up.
    static const TestKeys &shared();

    // The PEM text of a file written by generate().
    static std::string readPem(const QString &file);
};
