// The stand-in server on its own, for trying the client by hand: it listens on
// 127.0.0.1, writes a fresh key pair for each side into a folder, and prints
// the port, the account and the environment the client needs. It answers the
// log-on, the password and user-name resets, the multi-factor check, the
// dictionary and the log-off; every other operation is echoed. Ends on
// Ctrl-C (or SIGTERM, SIGHUP), removing the key folder it made itself.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <unistd.h>

#include "security/crypto.h"
#include "standin/standinsession.h"
#include "support/standinaccount.h"
#include "support/standinserver.h"
#include "support/testkeys.h"

namespace {

constexpr char UserName[] = "jdoe";
constexpr char Password[] = "correct horse";
constexpr char Authcode[] = "123456";

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int)
{
    stopRequested = 1;
}

void usage()
{
    std::printf("usage: brindlex_standin_server [--multi-factor] [--keys FOLDER]\n"
                "  --multi-factor  the account asks for the code %s after the password\n"
                "  --keys FOLDER   write the key files there (default: a new temporary folder)\n",
                Authcode);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    bool multiFactor = false;
    QString keyFolder;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--multi-factor")) {
            multiFactor = true;
        } else if (arguments[i] == QLatin1String("--keys") && i + 1 < arguments.size()) {
            keyFolder = arguments[++i];
        } else {
            usage();
            return 2;
        }
    }

    // Set before anything can take long, so that an early Ctrl-C still ends
    // through the clean-up below.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGHUP, requestStop);

    // A folder of its own, with a private key in it, goes when the stand-in does.
    std::optional<QTemporaryDir> temporary;
    if (keyFolder.isEmpty()) {
        temporary.emplace();
        if (!temporary->isValid()) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            return 1;
        }
        keyFolder = temporary->path();
    }
    if (!QDir().mkpath(keyFolder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(keyFolder));
        return 1;
    }

    try {
        // The client's private key is left without a pass phrase: this is a
        // tool for trying the client, and its keys are thrown away after.
        const TestKeys keys = TestKeys::generate(keyFolder, std::string());
        StandInServer server;
        server.start();
        StandInAccount account(server, TestKeys::readPem(keys.serverPrivateKeyFile),
                               TestKeys::readPem(keys.clientPublicKeyFile));
        account.setCredentials(HashUserName(UserName), HashPassword(Password));
        account.setLogOnValue("user_properties", multiFactor ? "1" : "0");
        StandInSession session(server);
        session.setAuthcode(std::stoi(account.logOnValue("user_id")), Authcode);

        std::printf("Stand-in server listening on 127.0.0.1 port %u\n"
                    "Account: user name \"%s\", password \"%s\"%s%s%s\n"
                    "E-mail address \"%s\", reset codes: password \"%s\", user name \"%s\"\n\n"
                    "Start the client with:\n"
                    "  export BRINDLEX_CLIENT_PRIVATE_KEY_FILE=%s\n"
                    "  export BRINDLEX_SERVER_PUBLIC_KEY_FILE=%s\n"
                    "and in the log-on dialog's options enter server 127.0.0.1 and port %u.\n"
                    "Ctrl-C ends the stand-in.\n",
                    server.port(), UserName, Password, multiFactor ? ", multi-factor code \"" : "",
                    multiFactor ? Authcode : "", multiFactor ? "\"" : "",
                    account.logOnValue("user_email_address").c_str(), account.passwordResetCode().c_str(),
                    account.userNameResetCode().c_str(),
                    qPrintable(QDir::toNativeSeparators(keys.clientPrivateKeyFile)),
                    qPrintable(QDir::toNativeSeparators(keys.serverPublicKeyFile)), server.port());
        std::fflush(stdout);

        while (!stopRequested)
            ::usleep(100 * 1000);
        server.stop();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "stand-in server: %s\n", error.what());
        return 1;
    }
    return 0;
}
