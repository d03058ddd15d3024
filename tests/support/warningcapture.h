// Collects the texts of Qt warnings while it lives, for tests of what a
// failure tells the developer.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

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
