/*
 * Scoped helpers that set up process-wide Qt state for a test, plus a one-time loader for the
 * time-zone table. The warning capture works through a file-level pointer, because a Qt message
 * handler is a plain function with no object of its own. That state is shared, so two captures
 * must not overlap.
 */
#include "coretestsupport.h"

#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QTemporaryFile>

namespace coretest {

namespace {

QStringList *capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Messages of other types are dropped while the capture lives, as nothing is passed on to the
    // previous handler.
    if (type == QtWarningMsg && capturedWarnings != nullptr)
        capturedWarnings->append(message);
}

} // namespace

WarningCapture::WarningCapture()
{
    static QStringList warnings;
    warnings.clear();
    capturedWarnings = &warnings;
    m_previous = qInstallMessageHandler(captureWarning);
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(m_previous);
    capturedWarnings = nullptr;
}

const QStringList &WarningCapture::warnings() const
{
    static const QStringList none;
    return capturedWarnings != nullptr ? *capturedWarnings : none;
}

IsolatedSettings::IsolatedSettings()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_directory.path());
    QSettings().clear();
}

IsolatedSettings::~IsolatedSettings()
{
    QSettings().clear();
}

ScopedTranslator::ScopedTranslator()
{
    resources::registerClientResources();
    m_loaded = m_translator.load(QStringLiteral(":build/client_en.qm"));
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

ScopedTranslator::~ScopedTranslator()
{
    QCoreApplication::removeTranslator(&m_translator);
}

bool ScopedTranslator::loaded() const
{
    return m_loaded;
}

void LoadCompiledInZoneTable()
{
    // The static's initialiser runs on the first call only; the temporary copy is removed when it
    // returns, so the table must be read before that.
    static const bool loaded = [] {
        resources::registerClientResources();
        QTemporaryFile copy;
        const QString path =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.tmz"), copy);
        TimeZoneDatabase::instance().loadFromFile(path.toStdString());
        return true;
    }();
    (void)loaded;
}

} // namespace coretest
