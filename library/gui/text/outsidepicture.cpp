#include "gui/text/outsidepicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QUrl>

#include <algorithm>

#include "gui/text/picturefile.h"

namespace {

constexpr char DataScheme[] = "data:";
// Every header Qt's readers size a picture by, in a data URL or a file, lies well within the first
// 96 KiB (a JPEG's frame header follows its metadata, which may fill 64 KiB).
constexpr qsizetype HeaderBytes = 96 * 1024;
// A GIF's header declares a logical screen that the reader allocates whole,
// whatever size its frames are; it ends at this byte.
constexpr qsizetype GifScreenEnd = 10;

// The first HeaderBytes of the URL's payload, decoded.
QByteArray headerBytes(QStringView dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QByteArray();
    const QStringView meta = dataUrl.mid(5, comma - 5);
    const QStringView payload = dataUrl.mid(comma + 1);
    if (meta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        // Four characters make three bytes.
        const qsizetype characters = std::min(payload.size(), HeaderBytes / 3 * 4);
        return QByteArray::fromBase64(payload.left(characters).toLatin1());
    }
    return QByteArray::fromPercentEncoding(payload.left(HeaderBytes).toLatin1());
}

QSize gifScreen(const QByteArray &bytes)
{
    if (bytes.size() < GifScreenEnd || !bytes.startsWith("GIF"))
        return QSize();
    const auto byte = [&bytes](int at) { return static_cast<unsigned char>(bytes.at(at)); };
    return QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8);
}

// The size a picture's first bytes declare.
QSize headerSize(QByteArray bytes)
{
    if (bytes.isEmpty())
        return QSize();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || format.startsWith("svg"))
        return QSize();
    // Qt's GIF reader sizes a picture by decoding its first frame into the
    // whole screen: the header alone says what that costs.
    const QSize size = format == "gif" ? gifScreen(bytes) : reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

} // namespace

namespace outsidepicture {

bool IsDataUrl(QStringView source)
{
    return source.trimmed().startsWith(QLatin1String(DataScheme), Qt::CaseInsensitive);
}

std::optional<QSize> DeclaredSize(QStringView source)
{
    const QStringView trimmed = source.trimmed();
    if (IsDataUrl(trimmed))
        return headerSize(headerBytes(trimmed));
    const QString name = picturefile::NameIn(QUrl(trimmed.toString()));
    if (name.isEmpty())
        return std::nullopt;
    const picturefile::Found found = picturefile::Find(name);
    if (!found.exists)
        return std::nullopt;
    return found.file ? headerSize(found.file->read(HeaderBytes)) : QSize();
}

} // namespace outsidepicture
