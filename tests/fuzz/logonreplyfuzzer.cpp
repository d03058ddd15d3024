// The installation of a log-on reply's session over arbitrary reply bodies,
// with a client key pair in place so that the encrypted fields are decrypted
// for real. Whatever the body, either the whole session is installed or
// nothing is.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <ace/Log_Msg.h>
#include <google/protobuf/stubs/logging.h>

#include "core/lib/registry.h"
#include "network/messagedispatcher.h"
#include "product/client/component/installsession.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "support/testkeys.h"

namespace {
std::unique_ptr<QTemporaryDir> g_keyDir;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Malformed replies are logged by protobuf and by the failed checks; not here.
    google::protobuf::SetLogHandler(nullptr);
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    g_keyDir = std::make_unique<QTemporaryDir>();
    const TestKeys keys = TestKeys::generate(g_keyDir->path());
    ::setenv(PkiKeySettings::ClientPrivateKeyFileVariable, keys.clientPrivateKeyFile.toStdString().c_str(),
             1);
    ::setenv(PkiKeySettings::ServerPublicKeyFileVariable, keys.serverPublicKeyFile.toStdString().c_str(), 1);
    ::setenv(PkiKeySettings::ClientPrivateKeyPassphraseVariable, keys.passphrase.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Cryptographer::instance()->clear();
    MessageDispatcher::setSessionId(INT32_MIN);
    const std::string body(reinterpret_cast<const char *>(data), size);
    if (!logon::InstallSession(body)) {
        // Nothing of a refused reply may stay behind.
        if (!Cryptographer::instance()->isClear() || MessageDispatcher::getSessionId() != INT32_MIN)
            std::abort();
    }
    Registry::instance().clear();
    return 0;
}
