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
#include <exception>
#include <memory>
#include <string>

#include "core/lib/modal.h"
#include "core/lib/processsignals.h"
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

// The path of the copy, in the form the loaders take; a copy that could not
// be made is told, with the system's reason, and leaves nothing behind.
std::string copyToTemporaryFile(const QString &resource, QTemporaryFile &file)
{
    QString reason;
    const QString path = utils::CopyResourceToTempororyFile(resource, file, &reason);
    if (path.isEmpty())
        qCritical("Cannot copy %s to a temporary file: %s", qPrintable(resource), qPrintable(reason));
    return path.toStdString();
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
// before the process ends; those the log took none of wait in the spool for
// the next start, or are counted where there is none.
void finishSystemLog(SystemLogWriter &systemLog)
{
    const std::size_t waiting = systemLog.finish(SystemLogEndWait);
    if (waiting == 0)
        return;
    if (systemLog.spools())
        qWarning("Brindlex Client could not write %llu log records to the system log yet: they are "
                 "written when Brindlex Client starts next.",
                 static_cast<unsigned long long>(waiting));
    else
        qWarning("Brindlex Client could not write %llu log records to the system log!",
                 static_cast<unsigned long long>(waiting));
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything is written: a file-size limit met at start-up fails
    // the copy, and does not end the client.
    if (!processsignals::Install())
        return 1;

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
    // The names before the log: they name the user's data folder, where the
    // records wait for the system log.
    QCoreApplication::setApplicationName(application::ApplicationName);
    QCoreApplication::setApplicationVersion(application::ApplicationVersion);
    QCoreApplication::setOrganizationName(application::OrganizationName);
    QCoreApplication::setOrganizationDomain(application::OrganizationDomain);
    // The system log through a writer of the client's own, so that a log that
    // takes nothing never holds the window that logs.
    systemLog = std::make_unique<SystemLogWriter>(application::ApplicationName.toStdString(),
                                                  SystemLogWriter::clientPlaces());
    systemLog->attachToAce();
    ACE_LOG_MSG->open(qPrintable(application::ApplicationName), ACE_Log_Msg::CUSTOM, nullptr);
    resources::registerClientResources();

    translator = std::make_unique<QTranslator>();
    if (translator->load(application::TranslationFile))
        QCoreApplication::installTranslator(translator.get());

    // A table that cannot be read leaves the client without zones, not without a console.
    {
        auto zoneFile = std::make_unique<QTemporaryFile>();
        const std::string zonePath = copyToTemporaryFile(application::TimeZoneTable, *zoneFile);
        const int zoneSlot = processsignals::RememberFile(QByteArray::fromStdString(zonePath));
        try {
            TimeZoneDatabase::instance().loadFromFile(zonePath);
        } catch (const std::exception &error) {
            qCritical("Cannot load the time-zone table: %s", error.what());
        }
        processsignals::ForgetFile(zoneSlot);
    }

    dictionaryFile = std::make_unique<QTemporaryFile>();
    affixFile = std::make_unique<QTemporaryFile>();
    const std::string dictionaryPath =
        copyToTemporaryFile(application::SpellCheckDictionary, *dictionaryFile);
    const int dictionarySlot = processsignals::RememberFile(QByteArray::fromStdString(dictionaryPath));
    const std::string affixPath = copyToTemporaryFile(application::SpellCheckAffixFile, *affixFile);
    const int affixSlot = processsignals::RememberFile(QByteArray::fromStdString(affixPath));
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
    processsignals::ForgetFile(affixSlot);
    affixFile.reset();
    processsignals::ForgetFile(dictionarySlot);
    dictionaryFile.reset();
    translator.reset();
    finishSystemLog(*systemLog);
    return status;
}
