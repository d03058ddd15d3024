/*
 * Runs client key loading against a table of key sources and checks the status code each
 * combination gives. Each row first writes its environment variables and settings and then builds
 * a fresh handler, so the row alone decides the result. The log is recorded meanwhile to show that
 * failures are reported and the pass phrase is not. A second test leaves the keys unset and
 * follows the result into encryptRequest, which must refuse and leave the request empty.
 */
#include "security/clientpkihandler.h"

#include <QString>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pkitestsupport.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/pkikeysettings.h"
#include "support/acelogrecorder.h"

namespace {
class ClientPkiHandlerTest : public PkiHandlerTestBase
{
protected:
    static const TestKeys &keys() { return PkiTestSupport::keys(); }
};

using Value = std::optional<std::string>;
using SettingValue = std::optional<QString>;
} // namespace

// No key is compiled in: the key pair comes from the environment, else from
// the settings, each value on its own, with the environment first; the pass
// phrase only ever from the environment.
TEST_F(ClientPkiHandlerTest, KeySourcesAndTheirStatus)
{
    const std::string clientPrivate = keys().clientPrivateKeyFile.toStdString();
    const std::string serverPublic = keys().serverPublicKeyFile.toStdString();
    const std::string pass = keys().passphrase;
    const std::string ec = PkiTestSupport::ecPrivateKeyFile().toStdString();
    const auto q = [](const std::string &s) { return SettingValue(QString::fromStdString(s)); };
    const struct
    {
        const char *name;
        // An empty optional stands for a value that is absent, while "" is present but empty; the
        // rows below use both.
        Value privateVariable, publicVariable, passVariable;
        SettingValue privateSetting, publicSetting, passSetting;
        // Without a private key file name the status is AUTH_CODE_KEYS_NOT_CONFIGURED, even beside
        // a public one. With a private name but no public one it is AUTH_CODE_KEY_FILE_OPEN_FAILED
        // instead.
        int status;
    } cases[] = {
        {"environment", clientPrivate, serverPublic, pass, {}, {}, {}, AUTH_CODE_SUCCESS},
        {"nothing configured", {}, {}, {}, {}, {}, {}, AUTH_CODE_KEYS_NOT_CONFIGURED},
        {"only a pass phrase", {}, {}, pass, {}, {}, q(pass), AUTH_CODE_KEYS_NOT_CONFIGURED},
        {"empty private variable", "", serverPublic, pass, {}, {}, {}, AUTH_CODE_KEYS_NOT_CONFIGURED},
        {"no public key file", clientPrivate, {}, pass, {}, {}, {}, AUTH_CODE_KEY_FILE_OPEN_FAILED},
        {"wrong pass phrase",
         clientPrivate,
         serverPublic,
         "wrong",
         {},
         {},
         {},
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"no pass phrase", clientPrivate, serverPublic, {}, {}, {}, {}, AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"settings", {}, {}, pass, q(clientPrivate), q(serverPublic), {}, AUTH_CODE_SUCCESS},
        {"a pass phrase in the settings is never read",
         clientPrivate,
         serverPublic,
         {},
         {},
         {},
         q(pass),
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"environment pass phrase wins",
         clientPrivate,
         serverPublic,
         "wrong",
         {},
         {},
         q(pass),
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"environment file wins",
         clientPrivate,
         serverPublic,
         pass,
         q("missing.pem"),
         q("missing.pem"),
         {},
         AUTH_CODE_SUCCESS},
        {"one file from each",
         {},
         serverPublic,
         pass,
         q(clientPrivate),
         q("missing.pem"),
         {},
         AUTH_CODE_SUCCESS},
        {"server key given as the client key",
         serverPublic,
         serverPublic,
         pass,
         {},
         {},
         {},
         AUTH_CODE_PRIVATE_KEY_READ_FAILED},
        {"client key given as the server key",
         clientPrivate,
         clientPrivate,
         pass,
         {},
         {},
         {},
         AUTH_CODE_PUBLIC_KEY_READ_FAILED},
        {"EC client key", ec, serverPublic, {}, {}, {}, {}, AUTH_CODE_PRIVATE_KEY_READ_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All six sources are written for each row, absent ones included, so that nothing from the
        // row before takes part. In "one file from each" the private file then comes from the
        // settings, while the public variable beats the setting missing.pem and the load succeeds.
        sources.setEnvironment(PkiKeySettings::ClientPrivateKeyFileVariable, c.privateVariable);
        sources.setEnvironment(PkiKeySettings::ServerPublicKeyFileVariable, c.publicVariable);
        sources.setEnvironment(PkiKeySettings::ClientPrivateKeyPassphraseVariable, c.passVariable);
        sources.setSetting(PkiKeySettings::ClientPrivateKeyFileSetting, c.privateSetting);
        sources.setSetting(PkiKeySettings::ServerPublicKeyFileSetting, c.publicSetting);
        sources.setSetting(PkiTestSupport::StrayPassphraseSetting, c.passSetting);

        // The recorder is created before the handler so that messages from construction onward are
        // in the log searched below.
        AceLogRecorder log;
        ClientPkiHandler handler;
        EXPECT_EQ(handler.getKeyStatus(), c.status);
        EXPECT_EQ(handler.perpetualKeysMode(), c.status) << "loading again gives the same answer";
        EXPECT_EQ(log.all().find(pass), std::string::npos) << "a pass phrase was logged";
        if (c.status != AUTH_CODE_SUCCESS) {
            EXPECT_NE(log.all().find(handler.getKeyStatusText()), std::string::npos) << log.all();
        }
    }
}

TEST_F(ClientPkiHandlerTest, UnconfiguredKeysSayWhatToSetAndSendNothing)
{
    AuthenticateUserClientPkiHandler handler;
    // This test sets no source itself, so it depends on the fixture starting without keys; the
    // assertion ends it if a key was found.
    ASSERT_EQ(handler.getKeyStatus(), AUTH_CODE_KEYS_NOT_CONFIGURED);
    for (const char *name :
         {PkiKeySettings::ClientPrivateKeyFileVariable, PkiKeySettings::ServerPublicKeyFileVariable,
          PkiKeySettings::ClientPrivateKeyFileSetting, PkiKeySettings::ServerPublicKeyFileSetting})
        EXPECT_NE(handler.getKeyStatusText().find(name), std::string::npos) << name;

    // Both hashes have 64 characters, the length of a SHA-256 digest in hex, so that the absent
    // keys remain the reason for the refusal.
    handler.setUserNameHash(std::string(64, 'A'));
    handler.setUserPasswordHash(std::string(64, 'B'));
    vuka::data::AuthenticateUserRequest request;
    // Load status and encryption result are different codes: a handler that reports
    // AUTH_CODE_KEYS_NOT_CONFIGURED answers the encryption call with AUTH_CODE_NO_KEY_CONTEXT.
    EXPECT_EQ(handler.encryptRequest(request), AUTH_CODE_NO_KEY_CONTEXT);
    EXPECT_EQ(request.ByteSizeLong(), 0u) << "nothing may go out";
}
