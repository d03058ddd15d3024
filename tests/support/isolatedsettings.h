// Points the settings store at an empty folder of its own while it lives, so
// a test starts from no stored value and leaves none behind for the next.
#pragma once

#include <QTemporaryDir>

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
