#include "coretestsupport.h"

#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <ace/Log_Record.h>

namespace coretest {

namespace {

QStringList *capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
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

AceLogCapture::AceLogCapture()
    : m_previousCallback(ACE_LOG_MSG->msg_callback(this))
    , m_previousFlags(ACE_LOG_MSG->flags())
{
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    ACE_LOG_MSG->clr_flags(ACE_Log_Msg::STDERR);
}

AceLogCapture::~AceLogCapture()
{
    ACE_LOG_MSG->msg_callback(m_previousCallback);
    ACE_LOG_MSG->clr_flags(ACE_LOG_MSG->flags());
    ACE_LOG_MSG->set_flags(m_previousFlags);
}

void AceLogCapture::log(ACE_Log_Record &record)
{
    m_text += QString::fromLocal8Bit(record.msg_data());
}

const QString &AceLogCapture::text() const
{
    return m_text;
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
