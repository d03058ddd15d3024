/*
 * Checks RSA encryption and decryption, key loading, timestamp formatting and key generation of
 * PkiHandler, mostly through the status codes it returns. Every ciphertext is made or opened on
 * the other side by PkiTestSupport, so a mistake made the same way in both directions of the
 * handler would still show. Most tests hold a table of named cases whose lambdas share the
 * fixture's key handles and its output buffer, and a loop runs them one after another. Keys reach
 * the handler as loaded handles, files or PEM texts, and the same input is tried through several
 * of these routes.
 */
#include "security/pkihandler.h"

#include <QDir>

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "pkitestsupport.h"
#include "security/pkikeysettings.h"

namespace {
// The two handles belong to different key pairs: clientPrivate opens what encryptForClient
// produces, and serverPublic produces what decryptAsServer opens. They are loaded anew for each
// test, through the same perpetualKeysMode that KeyPairLoadingStatus examines.
class PkiHandlerTest : public PkiHandlerTestBase
{
protected:
    // The handler's key slots, loaded from the generated files.
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with
        // handles that were not loaded.
        ASSERT_EQ(handler.perpetualKeysMode(keys().clientPrivateKeyFile.toStdString(),
                                            keys().serverPublicKeyFile.toStdString(), clientPrivate,
                                            serverPublic, keys().passphrase.c_str()),
                  AUTH_CODE_SUCCESS);
    }

    static const TestKeys &keys() { return PkiTestSupport::keys(); }
    // Takes the length explicitly because ciphertext may contain zero bytes, at which a C string
    // conversion would stop.
    static std::string text(const PkiHandler::Buffer &buffer, std::size_t length)
    {
        return std::string(reinterpret_cast<const char *>(buffer.get()), length);
    }

    PkiHandler handler;
    EvpPkeyPtr clientPrivate;
    EvpPkeyPtr serverPublic;
    // Shared by all cases of a test and overwritten by each call, so a result has to be checked
    // before the next case runs.
    PkiHandler::Buffer out;
    std::size_t outLength = 0;
};

// A relative name, looked up in the working directory of the test program, where no file of this
// name may exist.
const std::string Missing = "no-such-key.pem";
} // namespace

// Covers three key sources, each with a char and an unsigned char overload. The encrypting calls
// take no data length, so the value is read up to its terminating NUL and must not contain one
// itself.
TEST_F(PkiHandlerTest, EncryptionReachesTheServerFromEveryKeySource)
{
    const std::string serverPem = TestKeys::readPem(keys().serverPublicKeyFile);
    const std::string file = keys().serverPublicKeyFile.toStdString();
    const std::string value(64, 'A');
    const auto *bytes = reinterpret_cast<const unsigned char *>(value.c_str());
    // The lambdas capture locals and fixture members by reference, so they may only run while this
    // test body is active.
    const struct
    {
        const char *name;
        std::function<int()> encrypt;
    } cases[] = {
        {"handle",
         [&] { return handler.encryptDataWithPublicKey(value.c_str(), out, outLength, serverPublic.get()); }},
        {"handle, bytes",
         [&] { return handler.encryptDataWithPublicKey(bytes, out, outLength, serverPublic.get()); }},
        {"file", [&] { return handler.encryptDataWithPublicKey(value.c_str(), out, outLength, file); }},
        {"file, bytes", [&] { return handler.encryptDataWithPublicKey(bytes, out, outLength, file); }},
        {"PEM text",
         [&] {
             return handler.encryptDataWithPublicKey(value.c_str(), out, outLength, serverPem.c_str(),
                                                     static_cast<int>(serverPem.size()));
         }},
        {"PEM text, bytes",
         [&] {
             return handler.encryptDataWithPublicKey(bytes, out, outLength, serverPem.c_str(),
                                                     static_cast<int>(serverPem.size()));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stops at the first failing source, because the checks below would otherwise look at the
        // output of an earlier case.
        ASSERT_EQ(c.encrypt(), AUTH_CODE_SUCCESS);
        EXPECT_EQ(outLength, 256u) << "one block of a 2048-bit modulus";
        // Getting back exactly 64 characters, not 65, shows that the terminator was left out of
        // the block.
        EXPECT_EQ(PkiTestSupport::decryptAsServer(text(out, outLength)), value) << "the NUL is not sent";
    }
}

TEST_F(PkiHandlerTest, EncryptionFailuresHaveTheirStatus)
{
    // The file exists and is valid PEM but holds a private key, so the expected failure lies in
    // reading the key and not in opening the file.
    const std::string notAKey = keys().serverPrivateKeyFile.toStdString();
    // Has the right frame lines around a body that is no key. The text is not empty, so the
    // failure comes from reading the key, unlike the empty PEM case, which fails at the memory
    // buffer.
    const std::string garbage = "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n";
    // The two sides of the size limit. PKCS #1 v1.5 padding takes at least 11 bytes of the
    // 256-byte block, which leaves 256 - 11 = 245 for the value; one byte more must fail.
    const std::string longest(245, 'x'), tooLong(246, 'x');
    const struct
    {
        const char *name;
        std::function<int()> encrypt;
        int status;
    } cases[] = {
        {"245 bytes fit",
         [&] {
             return handler.encryptDataWithPublicKey(longest.c_str(), out, outLength, serverPublic.get());
         },
         AUTH_CODE_SUCCESS},
        {"246 bytes do not",
         [&] {
             return handler.encryptDataWithPublicKey(tooLong.c_str(), out, outLength, serverPublic.get());
         },
         AUTH_CODE_ENCRYPT_FAILED},
        {"no key",
         [&] {
             // The cast names the key handle overload, so the null reaches that one and not
             // another pointer type.
             return handler.encryptDataWithPublicKey("x", out, outLength, static_cast<EVP_PKEY *>(nullptr));
         },
         AUTH_CODE_NO_KEY_CONTEXT},
        {"missing file", [&] { return handler.encryptDataWithPublicKey("x", out, outLength, Missing); },
         AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"private key file as public",
         [&] { return handler.encryptDataWithPublicKey("x", out, outLength, notAKey); },
         AUTH_CODE_PUBLIC_KEY_READ_FAILED},
        {"empty PEM", [&] { return handler.encryptDataWithPublicKey("x", out, outLength, "", 0); },
         AUTH_CODE_MEMORY_BUFFER_FAILED},
        {"negative PEM length",
         [&] { return handler.encryptDataWithPublicKey("x", out, outLength, "pem", -1); },
         AUTH_CODE_MEMORY_BUFFER_FAILED},
        {"broken PEM",
         [&] {
             return handler.encryptDataWithPublicKey("x", out, outLength, garbage.c_str(),
                                                     static_cast<int>(garbage.size()));
         },
         AUTH_CODE_PUBLIC_KEY_READ_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A non-fatal check, so one wrong status does not hide the results of the cases after it.
        // The output buffer is not examined here.
        EXPECT_EQ(c.encrypt(), c.status);
    }
}

// Unlike encryption, decryption is given the input size in every overload, because ciphertext is
// binary and has no usable end mark. The file and PEM text sources also need the pass phrase, as
// the client's private key is stored encrypted; a loaded handle does not.
TEST_F(PkiHandlerTest, DecryptionFromEveryKeySource)
{
    const std::string cipher = PkiTestSupport::encryptForClient("\\x00112233445566778899aabbccddeeff");
    const std::string clientPem = TestKeys::readPem(keys().clientPrivateKeyFile);
    const std::string file = keys().clientPrivateKeyFile.toStdString();
    // Points into the shared keys, which outlive the test, so the pointer stays valid inside the
    // lambdas.
    const char *pass = keys().passphrase.c_str();
    const auto *bytes = reinterpret_cast<const unsigned char *>(cipher.data());
    const int pemLength = static_cast<int>(clientPem.size());
    const struct
    {
        const char *name;
        std::function<int()> decrypt;
    } cases[] = {
        {"handle",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               clientPrivate.get());
         }},
        {"handle, bytes",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(bytes, cipher.size(), out, outLength,
                                                               clientPrivate.get());
         }},
        {"file",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               file, pass);
         }},
        {"PEM text",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(bytes, cipher.size(), out, outLength,
                                                               clientPem.c_str(), pemLength, pass);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.decrypt(), AUTH_CODE_SUCCESS);
        EXPECT_EQ(text(out, outLength), "\\x00112233445566778899aabbccddeeff");
    }
}

TEST_F(PkiHandlerTest, DecryptionFailuresHaveTheirStatus)
{
    const std::string cipher = PkiTestSupport::encryptForClient("42");
    const std::string clientPem = TestKeys::readPem(keys().clientPrivateKeyFile);
    const std::string file = keys().clientPrivateKeyFile.toStdString();
    const int pemLength = static_cast<int>(clientPem.size());
    std::string flipped = cipher;
    // Flips a single bit in the middle of the block. The length stays 256, so only the damaged
    // content can cause the failure, in contrast to the cut-short case.
    flipped[100] ^= 0x40;
    const struct
    {
        const char *name;
        std::function<int()> decrypt;
        int status;
    } cases[] = {
        {"no key",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               static_cast<EVP_PKEY *>(nullptr));
         },
         AUTH_CODE_NO_KEY_CONTEXT},
        {"length 0",
         [&] {
             // The pointer and the key are valid here, so the length alone must lead to the
             // failure. The broken-value loop of the log-on reply test provokes the same status
             // through a length field of 0.
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), 0, out, outLength,
                                                               clientPrivate.get());
         },
         AUTH_CODE_DECRYPT_FAILED},
        {"cut short",
         [&] {
             // Passes 255 bytes, one less than the modulus size that an RSA ciphertext must have.
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size() - 1, out,
                                                               outLength, clientPrivate.get());
         },
         AUTH_CODE_DECRYPT_FAILED},
        {"flipped byte",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(flipped.data(), flipped.size(), out, outLength,
                                                               clientPrivate.get());
         },
         AUTH_CODE_DECRYPT_FAILED},
        {"missing file",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               Missing, "x");
         },
         AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"file, wrong pass phrase",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               file, "wrong");
         },
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"file, no pass phrase",
         [&] {
             // A null pass phrase must end in an error status as well, not in a wait for input.
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               file, nullptr);
         },
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"PEM text, wrong pass phrase",
         [&] {
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               clientPem.c_str(), pemLength, "wrong");
         },
         AUTH_CODE_PUBLIC_KEY_READ_FAILED},
        {"empty PEM text",
         [&] {
             // No bytes means no memory buffer, so this fails before the pass phrase matters.
             return handler.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out, outLength,
                                                               "", 0, "x");
         },
         AUTH_CODE_MEMORY_BUFFER_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decrypt(), c.status);
    }
}

// Runs perpetualKeysMode with one input at a time wrong or of the wrong kind. The status tells a
// file that cannot be opened from one that opens but holds no usable key, and for the latter also
// which of the two keys it was.
TEST_F(PkiHandlerTest, KeyPairLoadingStatus)
{
    const std::string clientPrivateFile = keys().clientPrivateKeyFile.toStdString();
    const std::string serverPublicFile = keys().serverPublicKeyFile.toStdString();
    // The EC key is stored unencrypted, so its case passes no pass phrase and can only fail
    // because of the key type.
    const std::string ecFile = PkiTestSupport::ecPrivateKeyFile().toStdString();
    const char *pass = keys().passphrase.c_str();
    const struct
    {
        const char *name;
        std::string privateFile, publicFile;
        const char *passphrase;
        int status;
    } cases[] = {
        {"both read", clientPrivateFile, serverPublicFile, pass, AUTH_CODE_SUCCESS},
        {"no public file name", clientPrivateFile, "", pass, AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"public file missing", clientPrivateFile, Missing, pass, AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"private key where the public one belongs", clientPrivateFile, clientPrivateFile, pass,
         AUTH_CODE_PUBLIC_KEY_READ_FAILED},
        {"private file missing", Missing, serverPublicFile, pass, AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"wrong pass phrase", clientPrivateFile, serverPublicFile, "wrong",
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        // OpenSSL would otherwise ask on the terminal.
        {"no pass phrase for an encrypted key", clientPrivateFile, serverPublicFile, nullptr,
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"public key where the private one belongs", serverPublicFile, serverPublicFile, pass,
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"EC private key", ecFile, serverPublicFile, nullptr, AUTH_CODE_PRIVATE_KEY_READ_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // New handles per case, so that a key from an earlier success cannot be mistaken for a
        // result of this one.
        EvpPkeyPtr privateKey, publicKey;
        EXPECT_EQ(handler.perpetualKeysMode(c.privateFile, c.publicFile, privateKey, publicKey, c.passphrase),
                  c.status);
        // The private handle must be set exactly when the whole call succeeds. Even with a good
        // private file, a bad public file has to leave it null.
        EXPECT_EQ(privateKey != nullptr, c.status == AUTH_CODE_SUCCESS);
    }
}

// The same loading from PEM texts. A private key in the public place is reported as
// AUTH_CODE_PEM_PUBLIC_KEY_READ_FAILED here, while perpetualKeysMode answers
// AUTH_CODE_PUBLIC_KEY_READ_FAILED, so the two tables cannot share their expected values.
TEST_F(PkiHandlerTest, KeyPairFromPemTexts)
{
    const std::string privatePem = TestKeys::readPem(keys().clientPrivateKeyFile);
    const std::string publicPem = TestKeys::readPem(keys().serverPublicKeyFile);
    const std::string ecPem = TestKeys::readPem(PkiTestSupport::ecPrivateKeyFile());
    const struct
    {
        const char *name;
        std::string privatePem, publicPem;
        std::optional<std::string> passphrase;
        int status;
    } cases[] = {
        {"both read", privatePem, publicPem, keys().passphrase, AUTH_CODE_SUCCESS},
        {"empty public text", privatePem, "", keys().passphrase, AUTH_CODE_MEMORY_BUFFER_FAILED},
        {"public text holds a private key", privatePem, privatePem, keys().passphrase,
         AUTH_CODE_PEM_PUBLIC_KEY_READ_FAILED},
        {"empty private text", "", publicPem, keys().passphrase, AUTH_CODE_MEMORY_BUFFER_FAILED},
        {"no pass phrase configured", privatePem, publicPem, std::nullopt, AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"EC private key", ecPem, publicPem, std::nullopt, AUTH_CODE_PRIVATE_KEY_READ_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ephemeralKeysMode has no pass phrase parameter and finds it in the environment, so the
        // variable must be set before the call. It is set in every round, std::nullopt included,
        // or the value of the previous case would remain.
        sources.setEnvironment(PkiKeySettings::ClientPrivateKeyPassphraseVariable, c.passphrase);
        EvpPkeyPtr privateKey, publicKey;
        EXPECT_EQ(handler.ephemeralKeysMode(c.privatePem, c.publicPem, privateKey, publicKey), c.status);
    }
}

TEST(PkiHandlerTimeTest, ClientTimestampIsIsoUtcWithoutFraction)
{
    // Zeroes the remaining fields, which timegm would otherwise read uninitialised.
    std::tm utc{};
    // std::tm counts years from 1900 and months from 0, so 2025 is stored as 125 and January as 0.
    utc.tm_year = 2025 - 1900;
    utc.tm_mon = 0;
    utc.tm_mday = 5;
    utc.tm_hour = 7;
    utc.tm_min = 8;
    utc.tm_sec = 9;
    // timegm reads the fields as UTC, where mktime would apply the local zone. The expected hour
    // 07 therefore holds on a machine in any time zone, provided formatTimestamp also works in
    // UTC.
    EXPECT_EQ(PkiHandler::formatTimestamp(timegm(&utc)), "2025-01-05T07:08:09");
}

TEST(PkiHandlerKeyTest, NewEncryptionKeyIsBackslashXAndLowerHex)
{
    const PkiHandler handler;
    const std::string first = handler.newEncryptionKey();
    // Two characters for the prefix plus 32 hex digits, which stand for 16 bytes.
    ASSERT_EQ(first.size(), 34u);
    EXPECT_EQ(first.substr(0, 2), "\\x");
    for (char c : first.substr(2))
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << first;
    // A second call on the same handler must give another key; a constant or cached one fails
    // here.
    EXPECT_NE(handler.newEncryptionKey(), first);
}
