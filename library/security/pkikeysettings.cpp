/*
 * Looks up the key file names and the pass phrase afresh on each call and caches nothing, so a
 * changed variable or setting counts from the next call.
 */
#include "security/pkikeysettings.h"

#include <cstdlib>

#include <QSettings>
#include <QString>

namespace {
std::string fromSettings(const char *key)
{
    // A default-constructed QSettings finds its store through the organization and application
    // names set on QCoreApplication, so these must be set before the first lookup.
    const QSettings settings;
    return settings.value(QString::fromLatin1(key)).toString().toStdString();
}

std::string fromEnvironmentOrSettings(const char *variable, const char *key)
{
    const char *value = std::getenv(variable);
    // The null test must come first, since getenv() gives null for an unset variable.
    if (value && *value)
        return value;
    return fromSettings(key);
}
} // namespace

std::string PkiKeySettings::clientPrivateKeyFile()
{
    return fromEnvironmentOrSettings(ClientPrivateKeyFileVariable, ClientPrivateKeyFileSetting);
}

std::string PkiKeySettings::serverPublicKeyFile()
{
    return fromEnvironmentOrSettings(ServerPublicKeyFileVariable, ServerPublicKeyFileSetting);
}

std::optional<std::string> PkiKeySettings::clientPrivateKeyPassphrase()
{
    // Only from the environment: a pass phrase is a secret and is never kept
    // in the clear in the settings file.
    if (const char *value = std::getenv(ClientPrivateKeyPassphraseVariable))
        return std::string(value);
    // Differs from an empty string, which is what a variable set to nothing gives.
    return std::nullopt;
}

std::string PkiKeySettings::missingConfigurationText()
{
    return std::string("No client key pair is configured: set ") + ClientPrivateKeyFileVariable + " and " +
           ServerPublicKeyFileVariable + " (and " + ClientPrivateKeyPassphraseVariable +
           " for an encrypted private key), or the settings " + ClientPrivateKeyFileSetting + " and " +
           ServerPublicKeyFileSetting;
}
