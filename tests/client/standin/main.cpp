// The stand-in server on its own, for trying the client by hand: it listens on
// 127.0.0.1, writes a fresh key pair for each side into a folder, and prints
// the port, the demo accounts and the environment the client needs. It serves
// the demo data set from its store; an operation it does not know yet is
// echoed. Ends on Ctrl-C.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <unistd.h>

#include "security/crypto.h"
#include "support/standin.h"
#include "support/standindemodata.h"
#include "support/testkeys.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int)
{
    stopRequested = 1;
}

void usage()
{
    std::printf("usage: brindlex_standin_server [--keys FOLDER]\n"
                "  --keys FOLDER   write the key files there (default: a new temporary folder)\n");
}

void printAccounts()
{
    std::printf("Accounts:\n");
    for (const StandInDemoData::Account &account : StandInDemoData::accounts()) {
        std::printf("  user name \"%s\", password \"%s\"", account.userName, account.password);
        if (account.multiFactor)
            std::printf(", multi-factor code \"%s\"", account.authcode);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QString keyFolder;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--keys") && i + 1 < arguments.size()) {
            keyFolder = arguments[++i];
        } else {
            usage();
            return 2;
        }
    }

    if (keyFolder.isEmpty()) {
        QTemporaryDir temporary;
        temporary.setAutoRemove(false);
        keyFolder = temporary.path();
    }
    if (!QDir().mkpath(keyFolder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(keyFolder));
        return 1;
    }

    try {
        // The client's private key is left without a pass phrase: this is a
        // tool for trying the client, and its keys are thrown away after.
        const TestKeys keys = TestKeys::generate(keyFolder, std::string());
        StandIn standIn(
            keys, [](const std::string &name) { return HashUserName(name); },
            [](const std::string &password) { return HashPassword(password); });

        std::printf("Stand-in server listening on 127.0.0.1 port %u\n", standIn.port());
        printAccounts();
        std::printf("\nStart the client with:\n"
                    "  export BRINDLEX_CLIENT_PRIVATE_KEY_FILE=%s\n"
                    "  export BRINDLEX_SERVER_PUBLIC_KEY_FILE=%s\n"
                    "and in the log-on dialog's options enter server 127.0.0.1 and port %u.\n"
                    "Ctrl-C ends the stand-in.\n",
                    qPrintable(QDir::toNativeSeparators(keys.clientPrivateKeyFile)),
                    qPrintable(QDir::toNativeSeparators(keys.serverPublicKeyFile)), standIn.port());
        std::fflush(stdout);

        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        while (!stopRequested)
            ::usleep(100 * 1000);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "stand-in server: %s\n", error.what());
        return 1;
    }
    return 0;
}
