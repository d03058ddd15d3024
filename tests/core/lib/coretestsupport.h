// Helpers shared by the core tests: captured Qt warnings, isolated settings,
// the compiled-in tables loaded once. ACE log lines are recorded by
// support/acelogrecorder.h, a pinned time zone comes from support/scopedtimezone.h.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>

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
