// Entry point of the desktop client: prepares the process (signals, style,
// logging, resources, identity, translation, time zones, spelling, record
// types), builds the application component, runs the event loop and tears
// everything down when it returns.
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QTranslator>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/lib/modal.h"
#include "core/lib/spellchecker.h"
#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "gui/log/systemlogwriter.h"
#include "product/client/abstractapplication.h"
#include "product/client/applicationcomponent.h"
#include "product/client/applicationconstants.h"
#include "resources/resources.h"
#include "schema/metatypes.h"

namespace {

// How long the records still queued at the end may wait for the system log:
// a log that takes nothing must not keep the client from ending.
constexpr std::chrono::seconds SystemLogEndWait(3);

// Only async-signal-safe calls: Qt's logger may allocate or lock, so the
// message goes straight to standard error, and the process ends with _exit.
void writeToStandardError(const char *text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

// The temporary copies of the compiled-in files, by path, so that a signal
// that ends the process at once still removes them: the handler reads only
// these fixed buffers and calls only unlink.
constexpr int TemporaryCopyCount = 3;
char temporaryCopyPaths[TemporaryCopyCount][PATH_MAX];
volatile std::sig_atomic_t temporaryCopyInUse[TemporaryCopyCount];

// The slot that now names `path`, or -1 when the path does not fit or no
// slot is free.
int rememberTemporaryCopy(const std::string &path)
{
    if (path.empty() || path.size() >= PATH_MAX)
        return -1;
    for (int slot = 0; slot < TemporaryCopyCount; ++slot) {
        if (!temporaryCopyInUse[slot]) {
            std::memcpy(temporaryCopyPaths[slot], path.c_str(), path.size() + 1);
            temporaryCopyInUse[slot] = 1;
            return slot;
        }
    }
    return -1;
}

// The file is gone (or about to be): the handler must not remove a path that
// another file may take next.
void forgetTemporaryCopy(int slot)
{
    if (slot >= 0)
        temporaryCopyInUse[slot] = 0;
}

void removeTemporaryCopies()
{
    for (int slot = 0; slot < TemporaryCopyCount; ++slot)
        if (temporaryCopyInUse[slot])
            ::unlink(temporaryCopyPaths[slot]);
}

// The main loop, then the one box the client may still show as it ends: the
// windows closed with the loop and kept their geometry, and settings that
// could not be saved are told.
int runUntilQuit()
{
    const int status = modal::RunMainLoop();
    ApplicationComponent::tellSettingsNotSaved();
    return status;
}

// The last records of the session (the log-off, the windows' ends) go out
// before the process ends, or are counted where the log took none.
void finishSystemLog(SystemLogWriter &systemLog)
{
    const std::size_t lost = systemLog.finish(SystemLogEndWait);
    if (lost > 0)
        qWarning("Brindlex Client could not write %llu log records to the system log!",
                 static_cast<unsigned long long>(lost));
}

} // namespace

extern "C" void signal_handler(int signal)
{
    switch (signal) {
    case SIGTERM:
        writeToStandardError("Brindlex Client received SIGTERM signal!\n");
        removeTemporaryCopies();
        _exit(1);
    case SIGINT:
        writeToStandardError("Brindlex Client received SIGINT signal!\n");
        removeTemporaryCopies();
        _exit(1);
    // A closed terminal or a session that ends sends this one.
    case SIGHUP:
        writeToStandardError("Brindlex Client received SIGHUP signal!\n");
        removeTemporaryCopies();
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
    if (std::signal(SIGHUP, signal_handler) == SIG_ERR) {
        qCritical("Cannot register signal handler for SIGHUP!");
        return 1;
    }

    // Destroyed in the reverse order: the application object first, then the
    // spelling copies (affix, then dictionary), then the translator, and the
    // system log's writer last, since everything before may still log.
    std::unique_ptr<SystemLogWriter> systemLog;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTemporaryFile> dictionaryFile;
    std::unique_ptr<QTemporaryFile> affixFile;
    utils::ProvideRuntimeDirectory();
    auto application = std::make_unique<AbstractApplication>(argc, argv);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The system log through a writer of the client's own, so that a log that
    // takes nothing never holds the window that logs.
    systemLog = std::make_unique<SystemLogWriter>(application::ApplicationName.toStdString());
    systemLog->attachToAce();
    ACE_LOG_MSG->open(qPrintable(application::ApplicationName), ACE_Log_Msg::CUSTOM, nullptr);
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
        const int zoneSlot = rememberTemporaryCopy(zonePath);
        try {
            TimeZoneDatabase::instance().loadFromFile(zonePath);
        } catch (const std::exception &error) {
            qCritical("Cannot load the time-zone table: %s", error.what());
        }
        forgetTemporaryCopy(zoneSlot);
    }

    dictionaryFile = std::make_unique<QTemporaryFile>();
    affixFile = std::make_unique<QTemporaryFile>();
    const std::string dictionaryPath =
        utils::CopyResourceToTempororyFile(application::SpellCheckDictionary, *dictionaryFile).toStdString();
    const int dictionarySlot = rememberTemporaryCopy(dictionaryPath);
    const std::string affixPath =
        utils::CopyResourceToTempororyFile(application::SpellCheckAffixFile, *affixFile).toStdString();
    const int affixSlot = rememberTemporaryCopy(affixPath);
    SpellChecker::instance().setDictionaryFile(dictionaryPath);
    SpellChecker::instance().setAffixFile(affixPath);
    SpellChecker::instance().reset();

    schema::registerRecordMetaTypes();

    int status = 1;
    try {
        new ApplicationComponent(application.get());
        status = runUntilQuit();
    } catch (...) {
        qCritical("Brindlex Client uncaught exception!");
        status = 1;
    }

    application.reset();
    forgetTemporaryCopy(affixSlot);
    affixFile.reset();
    forgetTemporaryCopy(dictionarySlot);
    dictionaryFile.reset();
    translator.reset();
    finishSystemLog(*systemLog);
    return status;
}
