// Points the settings store at an empty folder of its own while it lives, so
// a test starts from no stored value and leaves none behind for the next.
// Instances nest: when one ends, the store is the enclosing one's again,
// wherever a test pointed it meanwhile. A store the process keeps open from
// its first use (the editor's options) stays on the enclosing folder, and
// must see what the later tests store.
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
    void pointHere() const;

    QTemporaryDir m_directory;
    const IsolatedSettings *m_enclosing;
};
