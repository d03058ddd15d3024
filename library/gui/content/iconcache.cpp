#include "gui/content/iconcache.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStyleOption>
#include <QWidget>

#include <cstring>
#include <utility>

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

// The one holder while the application lives; null outside one.
Holder *holder()
{
    static QPointer<Holder> holder;
    if (!holder && QCoreApplication::instance() != nullptr)
        holder = new Holder(QCoreApplication::instance());
    return holder;
}

// The icon kept under `key`, made by `make` the first time.
template <typename Make>
QIcon kept(const QByteArray &key, Make make)
{
    Holder *const icons = holder();
    if (icons == nullptr)
        return make();
    const auto found = icons->icons.constFind(key);
    if (found != icons->icons.constEnd())
        return *found;
    return *icons->icons.insert(QByteArray(key.constData(), key.size()), make());
}

} // namespace

QIcon Icon(const char *path)
{
    const auto length = static_cast<qsizetype>(std::strlen(path));
    return kept(QByteArray::fromRawData(path, length), [path] { return QIcon(QString::fromLatin1(path)); });
}

QIcon Icon(const QString &path)
{
    return kept(path.toUtf8(), [&path] { return QIcon(path); });
}

// Keyed apart from every path: a resource path starts with a colon, a file
// path never holds a NUL.
QIcon Swatch(const QColor &colour, const QSize &size)
{
    const QByteArray key = QByteArrayLiteral("\0swatch ") +
                           QByteArray::number(static_cast<quint64>(colour.rgba64()), 16) + ' ' +
                           QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    return kept(key, [&colour, &size] {
        QPixmap swatch(size);
        swatch.fill(colour);
        return QIcon(swatch);
    });
}

QIcon Standard(QStyle::StandardPixmap which, const QWidget *widget)
{
    QStyle *const style = widget->style();
    const QByteArray key = QByteArrayLiteral("\0standard ") + style->metaObject()->className() + ' ' +
                           QByteArray::number(static_cast<int>(which)) + ' ' +
                           QByteArray::number(static_cast<int>(widget->layoutDirection()));
    return kept(key, [style, which, widget] {
        QStyleOption option;
        option.initFrom(widget);
        return style->standardIcon(which, &option, widget);
    });
}

// The standard buttons the dialogs show, with the picture the box gives each.
void ShareButtonIcons(QDialogButtonBox &box)
{
    static const std::pair<QDialogButtonBox::StandardButton, QStyle::StandardPixmap> Pictures[] = {
        {QDialogButtonBox::Ok, QStyle::SP_DialogOkButton},
        {QDialogButtonBox::Save, QStyle::SP_DialogSaveButton},
        {QDialogButtonBox::Cancel, QStyle::SP_DialogCancelButton},
        {QDialogButtonBox::Close, QStyle::SP_DialogCloseButton},
        {QDialogButtonBox::Apply, QStyle::SP_DialogApplyButton},
        {QDialogButtonBox::Reset, QStyle::SP_DialogResetButton},
    };
    for (const auto &[button, picture] : Pictures)
        if (QPushButton *shown = box.button(button); shown != nullptr && !shown->icon().isNull())
            shown->setIcon(Standard(picture, &box));
}

} // namespace iconcache
