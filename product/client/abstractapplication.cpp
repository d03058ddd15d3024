/*
 * Wraps Qt's event dispatch so that an exception derived from std::exception ends as a logged
 * warning; any other type still propagates.
 */
#include "product/client/abstractapplication.h"

#include <QtGlobal>

#include <exception>
#include <stdexcept>

AbstractApplication::AbstractApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool AbstractApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::length_error &error) {
        // Caught before its base class std::exception, which would otherwise take it.
        qWarning("%s",
                 qPrintable(QStringLiteral("std::length_error: %1").arg(QString::fromUtf8(error.what()))));
    } catch (const std::exception &error) {
        qWarning("%s", qPrintable(QStringLiteral("std::exception: %1").arg(QString::fromUtf8(error.what()))));
    }
    return false;
}
