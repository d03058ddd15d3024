// Helpers shared by the core tests: captured Qt warnings and ACE log lines,
// isolated settings, the compiled-in tables loaded once. A pinned time zone
// comes from support/scopedtimezone.h.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>

namespace coretest {

// Collects the texts of Qt warnings while it lives.
class WarningCapture
{
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    const QStringList &warnings() const;

private:
    QtMessageHandler m_previous;
};

// Collects what is logged through ACE while it lives.
class AceLogCapture : public ACE_Log_Msg_Callback
{
public:
    AceLogCapture();
    ~AceLogCapture() override;
    AceLogCapture(const AceLogCapture &) = delete;
    AceLogCapture &operator=(const AceLogCapture &) = delete;

    void log(ACE_Log_Record &record) override;
    const QString &text() const;

private:
    QString m_text;
    ACE_Log_Msg_Callback *m_previousCallback;
    unsigned long m_previousFlags;
};

// Points the settings store at an empty temporary folder while it lives.
class IsolatedSettings
{
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings &) = delete;
    IsolatedSettings &operator=(const IsolatedSettings &) = delete;

private:
    QTemporaryDir m_directory;
};

// Installs the compiled-in English texts while it lives.
class ScopedTranslator
{
public:
    ScopedTranslator();
    ~ScopedTranslator();
    ScopedTranslator(const ScopedTranslator &) = delete;
    ScopedTranslator &operator=(const ScopedTranslator &) = delete;

    bool loaded() const;

private:
    QTranslator m_translator;
    bool m_loaded;
};

// Loads the compiled-in time-zone table into the process-wide database, once.
void LoadCompiledInZoneTable();

} // namespace coretest
