/*
 * Gives each object an emptied settings store in its own directory and, when it ends, points
 * QSettings back at the enclosing object's store.
 */
#include "support/isolatedsettings.h"

#include <QSettings>

namespace {

// Null while no object lives; nested objects must end in reverse order of construction.
const IsolatedSettings *innermost = nullptr;

} // namespace

IsolatedSettings::IsolatedSettings()
    : m_enclosing(innermost)
{
    pointHere();
    QSettings().clear();
    innermost = this;
}

// A test may have pointed the store elsewhere meanwhile.
IsolatedSettings::~IsolatedSettings()
{
    pointHere();
    QSettings().clear();
    innermost = m_enclosing;
    if (m_enclosing)
        m_enclosing->pointHere();
}

void IsolatedSettings::pointHere() const
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_directory.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_directory.path());
}
