// What the public-key handler tests share: one set of generated key files for
// the whole program, the key-source environment and settings pinned per test,
// and the server's half of the handshakes done with plain OpenSSL calls.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scopedenvironment.h"
#include "support/testkeys.h"

class PkiTestSupport
{
public:
    // The keys shared by the whole test program.
    static const TestKeys &keys();
    // A folder for further key files of the test program.
    static QString dir();
    // An EC private key file: the wrong type for the handshakes.
    static QString ecPrivateKeyFile();
    // A settings key that must never be read: pass phrases are not kept there.
    static constexpr char StrayPassphraseSetting[] = "Security/ClientPrivateKeyPassphrase";

    // What the server does: encrypt a value for the client, decrypt one from it.
    static std::string encryptForClient(const std::string &text);
    static std::string decryptAsServer(const std::string &cipher);
};

// Sets the three key-source variables and settings for one test and puts back
// what was there before.
class KeySources
{
public:
    KeySources();
    ~KeySources();

    void setEnvironment(const char *variable, const std::optional<std::string> &value);
    void setSetting(const char *key, const std::optional<QString> &value);
    // Both key files and the pass phrase in the environment.
    void useGeneratedKeys();

private:
    ScopedEnvironment m_environment;
};

// Handler tests pin their key sources through this fixture.
class PkiHandlerTestBase : public ::testing::Test
{
protected:
    KeySources sources;
};
