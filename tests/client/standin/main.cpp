// The stand-in server on its own, for trying the client by hand: it listens on
// 127.0.0.1, writes a fresh key pair for each side into a folder, and prints
// the port, the demo accounts and the environment the client needs. A folder
// named with --keys keeps its keys: a later start uses the set it finds there
// (generating two RSA pairs is the slow part of a start). It serves the demo
// data set from its store; an operation it does not know yet is echoed. Ends
// on Ctrl-C (or SIGTERM, SIGHUP), removing the key folder it made itself.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>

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
                "  --keys FOLDER   use the key files there, writing new ones when they are not all\n"
                "                  there, do not match or are open to other users (default: a new\n"
                "                  temporary folder, removed at the end)\n");
}

// One line per account, then the codes the resets ask for; a person who
// tries "Forgot user password?" needs the e-mail address and the code.
void printAccounts(StandIn &standIn)
{
    for (const StandInDemoData::Account &account : StandInDemoData::accounts()) {
        const std::optional<vuka::data::User> user =
            standIn.store().find<vuka::data::User>(StandInStore::key(account.userId));
        std::printf("Account: user name \"%s\", password \"%s\"", account.userName, account.password);
        // Also for the accounts that may turn the second factor on in their options.
        std::printf(", multi-factor code \"%s\"%s", account.authcode,
                    account.multiFactor ? "" : " (once turned on)");
        if (user)
            std::printf(", e-mail address \"%s\"", user->user_email_address().c_str());
        std::printf("\n");
    }
    std::printf("Reset codes: password \"%s\", user name \"%s\"\n",
                standIn.account().passwordResetCode().c_str(), standIn.account().userNameResetCode().c_str());
    std::printf("User options codes: e-mail address \"%s\", enable multi-factor \"%s\", disable "
                "multi-factor \"%s\"\n",
                StandInOperations::UserEmailAddressResetCode,
                StandInOperations::EnableMultiFactorAuthenticationCode,
                StandInOperations::DisableMultiFactorAuthenticationCode);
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
        // tool for trying the client, and its keys stay in a folder of the
        // user's own or are thrown away after.
        const std::string passphrase;
        std::optional<TestKeys> kept;
        if (!temporary)
            kept = TestKeys::load(keyFolder, passphrase);
        const TestKeys keys = kept ? *std::move(kept) : TestKeys::generate(keyFolder, passphrase);
        StandIn standIn(
            keys, [](const std::string &name) { return HashUserName(name); },
            [](const std::string &password) { return HashPassword(password); });
        // No test runs here to fail.
        standIn.server().setSecretsGuard(false);

        std::printf("Stand-in server listening on 127.0.0.1 port %u\n", standIn.port());
        printAccounts(standIn);
        std::printf("\nStart the client with:\n"
                    "  export BRINDLEX_CLIENT_PRIVATE_KEY_FILE=%s\n"
                    "  export BRINDLEX_SERVER_PUBLIC_KEY_FILE=%s\n"
                    "and in the log-on dialog's options enter server 127.0.0.1 and port %u.\n"
                    "Ctrl-C ends the stand-in.\n",
                    qPrintable(QDir::toNativeSeparators(keys.clientPrivateKeyFile)),
                    qPrintable(QDir::toNativeSeparators(keys.serverPublicKeyFile)), standIn.port());
        std::fflush(stdout);

        while (!stopRequested)
            ::usleep(100 * 1000);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "stand-in server: %s\n", error.what());
        return 1;
    }
    return 0;
}
