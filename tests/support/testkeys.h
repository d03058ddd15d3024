// Fresh RSA key pairs for tests, written as PEM files into a folder the test
// owns (a QTemporaryDir): the client's pair, its private key encrypted with a
// pass phrase, and the server's pair. No key is ever kept in the tree.
#pragma once

#include <QString>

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
    // client's private key unencrypted.
    static TestKeys generate(const QString &dir, const std::string &passphrase = DefaultPassphrase);

    // One set generated on first use and kept for the whole test program:
    // generating RSA pairs is the slow part of a test's set-up.
    static const TestKeys &shared();

    // The PEM text of a file written by generate().
    static std::string readPem(const QString &file);
};
