// Where the client's RSA key pair comes from: the key-file environment
// variables, or else the matching Qt settings. No key is built into the
// program, so with neither the handlers load nothing and send nothing.
#pragma once

#include <optional>
#include <string>

class PkiKeySettings
{
public:
    static constexpr char ClientPrivateKeyFileVariable[] = "BRINDLEX_CLIENT_PRIVATE_KEY_FILE";
    static constexpr char ServerPublicKeyFileVariable[] = "BRINDLEX_SERVER_PUBLIC_KEY_FILE";
    static constexpr char ClientPrivateKeyPassphraseVariable[] = "BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE";
    static constexpr char ClientPrivateKeyFileSetting[] = "Security/ClientPrivateKeyFile";
    static constexpr char ServerPublicKeyFileSetting[] = "Security/ServerPublicKeyFile";

    // Each value comes from its environment variable when that is set and not
    // empty, else from its setting; empty when neither names a file.
    static std::string clientPrivateKeyFile();
    static std::string serverPublicKeyFile();
    // The environment variable when set (even empty), else the setting when
    // present; none means the private key file is not encrypted.
    static std::optional<std::string> clientPrivateKeyPassphrase();

    // What to configure when no key files are named.
    static std::string missingConfigurationText();
};
