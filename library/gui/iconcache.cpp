#include "gui/iconcache.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstring>

namespace iconcache {

namespace {

// Owned by the application, so that the icons go before the application's
// own resources do, not at the end of the program.
class Holder : public QObject
{
public:
    using QObject::QObject;
    QHash<QByteArray, QIcon> icons;
};

} // namespace

QIcon Icon(const char *path)
{
    static QPointer<Holder> holder;
    if (!holder) {
        if (QCoreApplication::instance() == nullptr)
            return QIcon(QString::fromLatin1(path));
        holder = new Holder(QCoreApplication::instance());
    }
    const auto length = static_cast<qsizetype>(std::strlen(path));
    const auto found = holder->icons.constFind(QByteArray::fromRawData(path, length));
    if (found != holder->icons.constEnd())
        return *found;
    return *holder->icons.insert(QByteArray(path, length), QIcon(QString::fromLatin1(path)));
}

} // namespace iconcache
