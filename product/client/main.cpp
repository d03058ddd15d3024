// Entry point of the desktop client: prepares the process (signals, style,
// logging, resources, identity, translation, time zones, spelling, record
// types), builds the application component, runs the event loop and tears
// everything down when it returns.
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QTranslator>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include <csignal>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/lib/spellchecker.h"
#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "product/client/abstractapplication.h"
#include "product/client/applicationcomponent.h"
#include "product/client/applicationconstants.h"
#include "resources/resources.h"
#include "schema/metatypes.h"

namespace {

// Only async-signal-safe calls: Qt's logger may allocate or lock, so the
// message goes straight to standard error, and the process ends with _exit.
void writeToStandardError(const char *text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

} // namespace

extern "C" void signal_handler(int signal)
{
    switch (signal) {
    case SIGTERM:
        writeToStandardError("Brindlex Client received SIGTERM signal!\n");
        _exit(1);
    case SIGINT:
        writeToStandardError("Brindlex Client received SIGINT signal!\n");
        _exit(1);
    default:
        writeToStandardError("Brindlex Client received unhandled signal!\n");
        break;
    }
}

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    if (std::signal(SIGINT, signal_handler) == SIG_ERR) {
        qCritical("Cannot register signal handler for SIGINT!");
        return 1;
    }
    if (std::signal(SIGTERM, signal_handler) == SIG_ERR) {
        qCritical("Cannot register signal handler for SIGTERM!");
        return 1;
    }

    // Destroyed in the reverse order: the application object first, then the
    // spelling copies (affix, then dictionary), then the translator.
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTemporaryFile> dictionaryFile;
    std::unique_ptr<QTemporaryFile> affixFile;
    auto application = std::make_unique<AbstractApplication>(argc, argv);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ACE_LOG_MSG->open(qPrintable(application::ApplicationName), ACE_Log_Msg::SYSLOG, nullptr);
    resources::registerClientResources();
    QCoreApplication::setApplicationName(application::ApplicationName);
    QCoreApplication::setApplicationVersion(application::ApplicationVersion);
    QCoreApplication::setOrganizationName(application::OrganizationName);
    QCoreApplication::setOrganizationDomain(application::OrganizationDomain);

    translator = std::make_unique<QTranslator>();
    if (translator->load(application::TranslationFile))
        QCoreApplication::installTranslator(translator.get());

    // A table that cannot be read leaves the client without zones, not without a console.
    {
        auto zoneFile = std::make_unique<QTemporaryFile>();
        const std::string zonePath =
            utils::CopyResourceToTempororyFile(application::TimeZoneTable, *zoneFile).toStdString();
        try {
            TimeZoneDatabase::instance().loadFromFile(zonePath);
        } catch (const std::exception &error) {
            qCritical("Cannot load the time-zone table: %s", error.what());
        }
    }

    dictionaryFile = std::make_unique<QTemporaryFile>();
    affixFile = std::make_unique<QTemporaryFile>();
    const std::string dictionaryPath =
        utils::CopyResourceToTempororyFile(application::SpellCheckDictionary, *dictionaryFile).toStdString();
    const std::string affixPath =
        utils::CopyResourceToTempororyFile(application::SpellCheckAffixFile, *affixFile).toStdString();
    SpellChecker::instance().setDictionaryFile(dictionaryPath);
    SpellChecker::instance().setAffixFile(affixPath);
    SpellChecker::instance().reset();

    schema::registerRecordMetaTypes();

    int status = 1;
    try {
        new ApplicationComponent(application.get());
        status = QApplication::exec();
    } catch (...) {
        qCritical("Brindlex Client uncaught exception!");
        status = 1;
    }

    application.reset();
    affixFile.reset();
    dictionaryFile.reset();
    translator.reset();
    return status;
}
