#include "gui/text/textdocument.h"

#include <QFile>
#include <QImage>

#include "gui/text/outsidehtml.h"

namespace {

// The document font. A free sans face that every Debian desktop installs
// (fonts-dejavu-core), so the text looks the same on every client.
constexpr char DefaultFontFamily[] = "DejaVu Sans";
constexpr int DefaultFontPointSize = 10;

constexpr char PicturesScheme[] = "pictures";
constexpr char ResourceScheme[] = "qrc";
constexpr char DataScheme[] = "data";

bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The path inside the compiled-in resources, or an empty text when the name
// is not a resource.
QString resourcePath(const QUrl &name)
{
    const QString path = name.path(QUrl::FullyDecoded);
    if (name.scheme() == QLatin1String(ResourceScheme))
        return QLatin1Char(':') + path;
    if (name.scheme().isEmpty() && path.startsWith(QLatin1Char(':')))
        return path;
    return QString();
}

} // namespace

TextDocument::TextDocument(QObject *parent)
    : QTextDocument(parent)
{
    setDefaultFont(defaultFont());
}

const QFont &TextDocument::defaultFont()
{
    static const QFont font(QString::fromLatin1(DefaultFontFamily), DefaultFontPointSize);
    return font;
}

bool TextDocument::isAllowedResource(const QUrl &name)
{
    const QString scheme = name.scheme();
    if (scheme == QLatin1String(PicturesScheme))
        return isBareFileName(name.path(QUrl::FullyDecoded));
    if (scheme == QLatin1String(DataScheme))
        return true;
    const QString resource = resourcePath(name);
    return !resource.isEmpty() && !resource.contains(QLatin1String(".."));
}

QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource && name.toString() == outsidehtml::StandInPicture())
        return outsidehtml::StandInImage();
    if (!isAllowedResource(name)) {
        // A refused name still gets an answer that is not empty: on an empty
        // one Qt would go on and open the name as a file itself.
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QByteArray();
    }
    if (name.scheme() == QLatin1String(DataScheme))
        return QTextDocument::loadResource(type, name);
    const QString path =
        name.scheme() == QLatin1String(PicturesScheme)
            ? QLatin1String(PicturesScheme) + QLatin1Char(':') + name.path(QUrl::FullyDecoded)
            : resourcePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}
